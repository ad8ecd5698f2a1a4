#pragma once
// The one way game code reaches the effects player. Calls do nothing while no live player is
// registered, or (effects) when the name is empty.

#include <string_view>

#include "game/settings/audio_player.h"

namespace mf {

class GlobalAudioPlayer {
 public:
  static Handle<AudioPlayer> audio_player;

  static void play_sfx(std::string_view name);
  static void play_sfx_at_position(std::string_view name, Vec3 position);
  static void play_sfx_at_position(std::string_view name, Vec3 position, Transform* parent);
  static void play_music(std::string_view name);
};

}  // namespace mf
