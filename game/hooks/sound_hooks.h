#pragma once
// The named sounds the board, the battle and the shop play. The scene's builder connects them to
// the sound services it made; unconnected, a call plays nothing.
//   interface   the interface sounds ("button", "deploy", "upgrade", "win", "lose", "arrow"),
//               silent while the sound switch is off
//   effect      the effects ("addmonstersound", "addworriorsound", "worriorpunch")

#include <functional>
#include <string_view>

namespace mf {

struct SoundHooks {
  std::function<void(std::string_view name)> interface;
  std::function<void(std::string_view name)> effect;

  void play_interface(std::string_view name) const {
    if (interface) interface(name);
  }
  void play_effect(std::string_view name) const {
    if (effect) effect(name);
  }
};

}  // namespace mf
