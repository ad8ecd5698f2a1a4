#include <SDL.h>

#include "platform/backends/devices/devices.h"

namespace mf {

std::string devices::pref_path() {
  char* path = SDL_GetPrefPath("MergeFight", "mergefight");
  if (!path) return {};
  std::string out = path;
  SDL_free(path);
  return out;
}

}  // namespace mf
