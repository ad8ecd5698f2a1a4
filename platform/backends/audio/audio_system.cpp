/*
 * Keeps the list of current voices and drives the backend from it. play and play_on only append a
 * voice; the next advance starts it, after dropping voices whose source is gone and thinning the
 * list to its limit. That same pass copies settings from live sources, works out gains and ages
 * the voices, ending those past their clip's length. Listener, group and master volumes are kept
 * in the shared state, so a change to them reaches the backend with the next pass.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/time.h"

namespace mf {

namespace {

struct Voice {
  VoiceInfo info;
  Handle<AudioSource> owner;  // empty for a voice started on the system
  bool owned = false;         // it had an owner (so a dead handle means: stop)
  float volume_scale = 1.0f;
  bool started = false;       // reached the backend
};

// Negative, infinite and NaN volumes become 0; values above 1 are kept.
float clamp_volume(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

}  // namespace

struct AudioSystem::State {
  std::vector<Voice> voices;  // oldest first
  std::deque<VoiceInfo> history;
  std::map<std::string, float, std::less<>> groups;
  float master = 1.0f;
  Vec3 listener_position{0.0f};
  Quat listener_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Starts at 1 because play returns 0 for no voice.
  VoiceId next_id = 1;
  double clock = 0;
  std::mutex kept_guard;
  std::map<std::string, ClipRef, std::less<>> kept;

  Voice* find(VoiceId id) {
    for (auto& v : voices)
      if (v.info.id == id) return &v;
    return nullptr;
  }
  float group_volume(std::string_view group) const {
    auto it = groups.find(group);
    // A group nobody has set plays at full volume.
    return it == groups.end() ? 1.0f : it->second;
  }
};

AudioSystem::AudioSystem() : state_(std::make_unique<State>()) {}
AudioSystem::~AudioSystem() = default;

ClipRef AudioSystem::kept_clip(const std::string& key, const std::function<ClipRef()>& make) {
  // Held while `make` runs, so two threads asking for one key build it once. `make` must not call
  // kept_clip itself: the mutex is not recursive.
  std::lock_guard lock(state_->kept_guard);
  auto it = state_->kept.find(key);
  if (it != state_->kept.end()) return it->second;
  ClipRef clip = make();
  state_->kept.emplace(key, clip);
  return clip;
}

VoiceId AudioSystem::play(VoiceSettings settings) {
  // A clip without frames would have nothing to play, so no voice is made and no id is used up.
  if (!settings.clip || settings.clip->frame_count() == 0) return 0;
  Voice v;
  v.info.id = state_->next_id++;
  v.info.settings = std::move(settings);
  state_->voices.push_back(std::move(v));
  return state_->voices.back().info.id;
}

VoiceId AudioSystem::play_on(AudioSource& source, ClipRef clip, float volume_scale, bool one_shot) {
  VoiceSettings settings;
  settings.clip = std::move(clip);
  VoiceId id = play(std::move(settings));
  // play returns 0 for an empty clip, and no voice has that id, so the lookup also covers this
  // case.
  if (Voice* v = state_->find(id)) {
    v->owner = &source;
    v->owned = true;
    v->volume_scale = volume_scale;
    v->info.one_shot = one_shot;
    v->info.source = source.object().path();
  }
  return id;
}

void AudioSystem::stop(VoiceId id) {
  auto& voices = state_->voices;
  auto it = std::find_if(voices.begin(), voices.end(), [id](const Voice& v) { return v.info.id == id; });
  if (it == voices.end()) return;
  // A voice stopped before its first advance is unknown to the backend.
  if (it->started) backend_stop(id);
  voices.erase(it);
}

void AudioSystem::stop_all() {
  for (auto& v : state_->voices)
    if (v.started) backend_stop(v.info.id);
  state_->voices.clear();
}

void AudioSystem::stop_owned_by(const AudioSource& source, bool one_shots_too) {
  // Ids are gathered first because stop erases from the list being walked.
  std::vector<VoiceId> ids;
  for (auto& v : state_->voices)
    if (v.owner.get() == &source && (one_shots_too || !v.info.one_shot)) ids.push_back(v.info.id);
  for (VoiceId id : ids) stop(id);
}

bool AudioSystem::owner_playing(const AudioSource& source) const {
  for (auto& v : state_->voices)
    if (v.owner.get() == &source) return true;
  return false;
}

bool AudioSystem::is_playing(VoiceId id) const { return voice(id) != nullptr; }

// The pointer reaches into the voice list, so it holds only until a voice is added or removed.
const VoiceInfo* AudioSystem::voice(VoiceId id) const {
  for (auto& v : state_->voices)
    if (v.info.id == id) return &v.info;
  return nullptr;
}

void AudioSystem::set_listener(Vec3 position, Quat rotation) {
  state_->listener_position = position;
  state_->listener_rotation = rotation;
}
Vec3 AudioSystem::listener_position() const { return state_->listener_position; }
Quat AudioSystem::listener_rotation() const { return state_->listener_rotation; }

void AudioSystem::set_group_volume(std::string_view group, float volume) {
  auto it = state_->groups.find(group);
  if (it == state_->groups.end()) it = state_->groups.emplace(std::string(group), 1.0f).first;
  it->second = clamp_volume(volume);
}
float AudioSystem::group_volume(std::string_view group) const { return state_->group_volume(group); }
void AudioSystem::set_master_volume(float volume) { state_->master = clamp_volume(volume); }
float AudioSystem::master_volume() const { return state_->master; }

void AudioSystem::update() {
  // The camera search walks every component: only worth it while something plays.
  if (Camera* cam = Engine::exists() && !state_->voices.empty() ? Camera::main() : nullptr)
    set_listener(cam->transform().position(), cam->transform().rotation());
  // Unscaled time, so a changed time scale does not alter how fast voices age.
  advance(Engine::exists() ? Time::unscaled_delta_time() : 0.0f);
}

void AudioSystem::advance(float seconds) {
  auto& s = *state_;
  backend_listener(s.listener_position, s.listener_rotation);

  // Voices whose source died or went away end with it.
  std::vector<VoiceId> orphans;
  for (auto& v : s.voices) {
    AudioSource* src = v.owner.get();
    if (v.owned && (!src || !src->active_and_enabled())) orphans.push_back(v.info.id);
  }
  for (VoiceId id : orphans) stop(id);

  // Too many at once: the oldest voices that do not loop give way.
  while (static_cast<int>(s.voices.size()) > kMaxVoices) {
    // With one voice over the limit, the first non-looping one from the front ends. If all of them
    // loop, the oldest goes, so the loop always makes progress.
    auto it = std::find_if(s.voices.begin(), s.voices.end(), [](const Voice& v) { return !v.info.settings.loop; });
    stop(it == s.voices.end() ? s.voices.front().info.id : it->info.id);
  }

  std::vector<VoiceId> finished;
  for (auto& v : s.voices) {
    VoiceSettings& set = v.info.settings;
    // Settings are read from the source on each pass, so changes to it are heard while the voice
    // plays. A voice started on the system keeps the settings it was given.
    if (AudioSource* src = v.owner.get()) {
      set.volume = src->volume * v.volume_scale;
      // A one-shot does not take over the source's loop flag, so a looping source cannot make it
      // repeat.
      if (!v.info.one_shot) set.loop = src->loop;
      set.spatial_blend = std::clamp(src->spatial_blend, 0.0f, 1.0f);
      set.min_distance = src->min_distance;
      set.max_distance = src->max_distance;
      set.position = src->transform().position();
      set.group = src->output_group;
    }
    // Distance is not part of this gain; heard_gain adds it.
    v.info.gain = clamp_volume(set.volume) * s.group_volume(set.group) * s.master;
    // The first pass starts the voice without ageing it, so the frame time before it sounded is
    // not counted.
    if (!v.started) {
      v.started = true;
      v.info.started = s.clock;
      backend_start(v.info);
      // A copy as of the start; later changes to the voice do not show in the history.
      s.history.push_back(v.info);
      if (s.history.size() > kHistory) s.history.pop_front();
    } else {
      v.info.elapsed += seconds;
      const double length = set.clip->length();
      if (set.loop) {
        // Wraps the position: 2.3 s into a 2 s clip becomes 0.3. The check on the length avoids a
        // remainder by zero, which is NaN.
        if (length > 0) v.info.elapsed = std::fmod(v.info.elapsed, length);
      } else if (v.info.elapsed >= length) {
        // Stopped after the loop, since erasing here would invalidate the iteration.
        finished.push_back(v.info.id);
        continue;
      }
      backend_change(v.info);
    }
  }
  for (VoiceId id : finished) stop(id);
  s.clock += seconds;
}

std::vector<VoiceInfo> AudioSystem::playing() const {
  std::vector<VoiceInfo> out;
  out.reserve(state_->voices.size());
  for (auto& v : state_->voices) out.push_back(v.info);
  return out;
}

const std::deque<VoiceInfo>& AudioSystem::history() const { return state_->history; }
void AudioSystem::clear_history() { state_->history.clear(); }

// Gain falls with the inverse of distance: with a minimum of 1 and a source 4 away, full blend
// leaves a quarter. A blend of 0.5 halves the offset to 2 and leaves half, and a blend of 0 gives
// the full gain anywhere.
float AudioSystem::heard_gain(const VoiceInfo& voice) const {
  const VoiceSettings& set = voice.settings;
  const Vec3 offset = (set.position - state_->listener_position) * std::clamp(set.spatial_blend, 0.0f, 1.0f);
  // The floor keeps the division below from being by zero, and raising the maximum to at least the
  // minimum keeps the clamp's bounds in order.
  const float min_d = std::max(set.min_distance, 1e-3f);
  const float d = std::clamp(glm::length(offset), min_d, std::max(set.max_distance, min_d));
  return voice.gain * min_d / d;
}

}  // namespace mf
