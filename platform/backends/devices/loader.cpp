// The desktop game's devices, from mergefight-devices.so: next to the program in a build tree,
// in <prefix>/<libdir>/mergefight once installed. Loaded once, the first time one is asked for,
// and never unloaded (the window, renderer and sound objects it makes live in its code).
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "platform/app.h"
#include "platform/log.h"
#include "platform/backends/devices/devices.h"
#include "platform/backends/system/pref_path.h"

namespace mf {

namespace {

struct Loaded {
  const devices::Table* table = nullptr;
  std::string error;  // why there is no table
};

std::filesystem::path program_folder() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return std::filesystem::path(std::string(buffer, static_cast<std::size_t>(n))).parent_path();
}

Loaded load() {
  Loaded out;
  const std::filesystem::path folder = program_folder();
  std::string tried;
  for (const std::filesystem::path& candidate :
       {folder / devices::kModuleFile, folder / MF_DEVICE_MODULE_FROM_BIN / devices::kModuleFile}) {
    if (!std::filesystem::exists(candidate)) {
      tried += (tried.empty() ? "" : ", ") + candidate.string();
      continue;
    }
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      out.error = std::string("cannot load the devices module: ") + dlerror();
      return out;
    }
    using Entry = const devices::Table* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(module, devices::kEntryPoint));
    const devices::Table* table = entry ? entry() : nullptr;
    if (!table || table->version != devices::kTableVersion) {
      out.error = "the devices module " + candidate.string() + " belongs to another build";
      return out;
    }
    out.table = table;
    return out;
  }
  out.error = "no devices module (looked for " + tried + ")";
  return out;
}

// The table, or nullptr with the reason logged once and put in `error`.
const devices::Table* table(std::string* error = nullptr) {
  static const Loaded loaded = load();
  static std::once_flag said;
  if (!loaded.table) {
    std::call_once(said, [] { Debug::error(loaded.error); });
    if (error) *error = loaded.error;
  }
  return loaded.table;
}

}  // namespace

bool Window::display_available() {
  const devices::Table* t = table();
  return t && t->display_available();
}

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string* error) {
  const devices::Table* t = table(error);
  return t ? t->open_window(config, error) : nullptr;
}

std::unique_ptr<AudioSystem> open_openal_audio(std::string* error) {
  const devices::Table* t = table(error);
  return t ? t->open_audio(error) : nullptr;
}

std::unique_ptr<HapticsSystem> open_sdl_haptics() {
  const devices::Table* t = table();
  return t ? t->open_haptics() : std::make_unique<HapticsSystem>();
}

std::string App::default_data_dir() { return system::pref_path(system::kPrefOrg, system::kPrefApp); }

}  // namespace mf
