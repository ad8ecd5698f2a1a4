#pragma once
// The named sounds the board and the shop play. The sound services connect these when they
// are created; unconnected, a call plays nothing.
//   play_interface   the interface sounds ("button", "deploy", "upgrade", "win", "lose", "arrow"),
//                    silent while the sound switch is off
//   play_effect      the effects ("addmonstersound", "addworriorsound", "worriorpunch")

#include <functional>
#include <string_view>

namespace mf::sound_hooks {

inline std::function<void(std::string_view name)> play_interface;
inline std::function<void(std::string_view name)> play_effect;

inline void play_interface_sound(std::string_view name) {
  if (play_interface) play_interface(name);
}
inline void play_effect_sound(std::string_view name) {
  if (play_effect) play_effect(name);
}

}  // namespace mf::sound_hooks
