#pragma once
// SDL's keys as the game names them (platform/input.h).

#include <string_view>

#include <SDL.h>

namespace mf {
// The game's name of `key`, or empty for a key the game never reads.
std::string_view sdl_key_name(SDL_Keycode key);
}  // namespace mf
