/*
 * Gives each configured sound its own audio source when the first manager awakes, then plays
 * entries by name. A duplicate manager returns before creating sources.
 */
#include "game/settings/sound_manager.h"

#include "game/progress/switches.h"
#include "platform/scene.h"

namespace mf {

void SoundManager::awake() {
  if (!SceneManager::keep_first(*this)) return;
  for (Sounds& entry : sounds) {
    auto& source = object().add<AudioSource>();
    source.clip = entry.clip;
    source.play_on_awake = false;
    source.output_group = output_group;
    entry.audio = &source;
  }
}

void SoundManager::Play(std::string_view name) {
  if (switches::sound() != 1) return;
  for (Sounds& entry : sounds) {
    if (entry.name != name) continue;
    if (AudioSource* source = entry.audio.get()) source->play();
    // Names need not be unique; later matches stay silent.
    return;
  }
}

}  // namespace mf
