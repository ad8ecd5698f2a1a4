/*
 * Forwards static calls to the registered player, resolving the handle anew each time, so a player
 * that has gone away turns the call into nothing.
 */
#include "game/settings/global_audio_player.h"

namespace mf {

// Nothing in this class assigns it; calls have an effect only once other code has registered a
// player.
Handle<AudioPlayer> GlobalAudioPlayer::audio_player;

void GlobalAudioPlayer::play_sfx(std::string_view name) {
  if (AudioPlayer* player = audio_player.get(); player && !name.empty()) player->play_sfx(name);
}

void GlobalAudioPlayer::play_sfx_at_position(std::string_view name, Vec3 position) {
  if (AudioPlayer* player = audio_player.get(); player && !name.empty()) player->play_sfx_at_position(name, position);
}

void GlobalAudioPlayer::play_sfx_at_position(std::string_view name, Vec3 position, Transform* parent) {
  if (AudioPlayer* player = audio_player.get(); player && !name.empty()) player->play_sfx_at_position(name, position, parent);
}

void GlobalAudioPlayer::play_music(std::string_view name) {
  if (AudioPlayer* player = audio_player.get()) player->play_music(name);
}

}  // namespace mf
