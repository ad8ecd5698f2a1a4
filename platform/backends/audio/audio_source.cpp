/*
 * Lets a component play clips through the engine's audio system, which owns the voices and knows
 * them by their source. Without an engine the calls do nothing, and a disabled source starts no
 * sound.
 */
#include "platform/audio.h"
#include "platform/engine.h"

namespace mf {

namespace {
AudioSystem* system_if_any() { return Engine::exists() ? &Engine::current().audio() : nullptr; }
}  // namespace

void AudioSource::play() {
  AudioSystem* audio = system_if_any();
  if (!audio || !active_and_enabled()) return;
  // Restarts the main clip but lets one-shots ring out; stop() ends both.
  audio->stop_owned_by(*this, false);
  if (clip) audio->play_on(*this, clip, 1.0f, false);
}

void AudioSource::play_one_shot(ClipRef one, float volume_scale) {
  AudioSystem* audio = system_if_any();
  if (!audio || !one || !active_and_enabled()) return;
  audio->play_on(*this, std::move(one), volume_scale, true);
}

void AudioSource::stop() {
  if (AudioSystem* audio = system_if_any()) audio->stop_owned_by(*this, true);
}

bool AudioSource::is_playing() const {
  AudioSystem* audio = system_if_any();
  return audio && audio->owner_playing(*this);
}

void AudioSource::awake() {
  // play() still checks that the source is enabled.
  if (play_on_awake) play();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::on_destroy() { stop(); }

}  // namespace mf
