#pragma once
// What the engine asks of the machine's devices: the window (SDL2 with a GLES context and the
// renderer drawing into it), the sound device (OpenAL), the vibrator (SDL) and the save folder
// (SDL's pref path). Those libraries and the fifty-odd they pull in are a large share of a start,
// so the desktop game does not link them: it keeps them in the module mergefight-devices.so and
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
std::string pref_path();  // empty when there is none

// The module's one entry point hands these over. A module of another build refuses to load.
struct Table {
  int version;
  bool (*display_available)();
  std::unique_ptr<Window> (*open_window)(const WindowConfig&, std::string*);
  std::unique_ptr<AudioSystem> (*open_audio)(std::string*);
  std::unique_ptr<HapticsSystem> (*open_haptics)();
  std::string (*pref_path)();
};
inline constexpr int kTableVersion = 1;
inline constexpr const char* kModuleFile = "mergefight-devices.so";
inline constexpr const char* kEntryPoint = "mf_device_table";

}  // namespace mf::devices
