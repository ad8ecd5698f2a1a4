/*
 * Asks SDL for the per-user save folder; an empty string means failure.
 */
#include <SDL.h>

#include "platform/app.h"

namespace mf::App {

std::string default_data_dir() {
  char* path = SDL_GetPrefPath("MergeFight", "mergefight");
  if (!path) return {};
  std::string out = path;
  SDL_free(path);
  return out;
}

}  // namespace mf::App
