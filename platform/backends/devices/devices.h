#pragma once
// What the engine asks of the machine's devices: the window (SDL2 with a GLES context and the
// renderer drawing into it), the sound device (OpenAL) and the vibrator (SDL). Those libraries
// and the fifty-odd they pull in are a large share of a start, so the desktop game does not link them: it keeps them in the module mergefight-devices.so and
// loads it the first time one of these is asked for (loader.cpp). Tests, benchmarks and the web
// build link them in directly (direct.cpp).

#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/haptics.h"
#include "platform/window.h"

namespace mf::devices {

bool display_available();
std::unique_ptr<Window> open_window(const WindowConfig& config, std::string* error);
std::unique_ptr<AudioSystem> open_audio(std::string* error);
std::unique_ptr<HapticsSystem> open_haptics();
// SDL's own save folder, empty when there is none. The desktop game works it out without SDL
// (system/pref_path.h); the browser build and the tests that compare the two ask SDL.
std::string pref_path();

// The module's one entry point hands these over. A module of another build refuses to load.
struct Table {
  int version;
  bool (*display_available)();
  std::unique_ptr<Window> (*open_window)(const WindowConfig&, std::string*);
  std::unique_ptr<AudioSystem> (*open_audio)(std::string*);
  std::unique_ptr<HapticsSystem> (*open_haptics)();
};
inline constexpr int kTableVersion = 2;
inline constexpr const char* kModuleFile = "mergefight-devices.so";
inline constexpr const char* kEntryPoint = "mf_device_table";

}  // namespace mf::devices
