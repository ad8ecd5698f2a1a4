#include "game/settings/global_audio_player.h"

namespace mf {

Handle<AudioPlayer> GlobalAudioPlayer::audioPlayer;

void GlobalAudioPlayer::PlaySFX(std::string_view name) {
  if (AudioPlayer* player = audioPlayer.get(); player && !name.empty()) player->playSFX(name);
}

void GlobalAudioPlayer::PlaySFXAtPosition(std::string_view name, Vec3 position) {
  if (AudioPlayer* player = audioPlayer.get(); player && !name.empty()) player->playSFXAtPosition(name, position);
}

void GlobalAudioPlayer::PlaySFXAtPosition(std::string_view name, Vec3 position, Transform* parent) {
  if (AudioPlayer* player = audioPlayer.get(); player && !name.empty()) player->playSFXAtPosition(name, position, parent);
}

void GlobalAudioPlayer::PlayMusic(std::string_view name) {
  if (AudioPlayer* player = audioPlayer.get()) player->playMusic(name);
}

}  // namespace mf
