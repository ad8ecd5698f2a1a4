// The devices linked into the program itself.
#include "platform/app.h"
#include "platform/backends/devices/devices.h"
#include "platform/backends/system/pref_path.h"

namespace mf {

// Passes the engine's device calls straight to the functions in mf::devices, with no table or lazy
// load in between. Only the save folder depends on the platform: the browser build asks devices
// for it, other builds use system::pref_path.
bool Window::display_available() { return devices::display_available(); }
std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string* error) {
  return devices::open_window(config, error);
}
std::unique_ptr<AudioSystem> open_openal_audio(std::string* error) { return devices::open_audio(error); }
std::unique_ptr<HapticsSystem> open_sdl_haptics() { return devices::open_haptics(); }
#ifdef __EMSCRIPTEN__
std::string App::default_data_dir() { return devices::pref_path(); }
#else
std::string App::default_data_dir() { return system::pref_path(system::kPrefOrg, system::kPrefApp); }
#endif

}  // namespace mf
