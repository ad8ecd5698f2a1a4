/*
 * Asks SDL for the per-user data folder and returns it as a string, empty on failure.
 */
#include <SDL.h>

#include "platform/backends/devices/devices.h"
#include "platform/backends/system/pref_path.h"

namespace mf {

std::string devices::pref_path() {
  char* path = SDL_GetPrefPath(system::kPrefOrg, system::kPrefApp);
  if (!path) return {};
  std::string out = path;
  SDL_free(path);
  return out;
}

}  // namespace mf
