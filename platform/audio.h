#pragma once
// Sound: clips, the voices that play them, audio sources on scene objects, mixing groups and the
// listener.
//
// The AudioSystem keeps the truth about what plays: every voice with its clip, volume, place and
// group, and a history of what started. A run without a sound device (headless, tests, a machine
// whose device does not open) therefore behaves like one with sound, only silent. A backend
// (OpenAL Soft in the window) turns the same voices into real sources.
//
//   auto& src = object.add<AudioSource>();
//   src.clip = clip;                 // a shared AudioClip (mono, 16-bit)
//   src.spatial_blend = 1.0f;        // placed in the world at the object
//   src.min_distance = 4.0f;
//   src.play();
//
// Voices asked for during a frame reach the backend at the end of that frame (the engine's render
// phase) with the settings their source has then: a volume set right after play() is the volume
// the sound starts at.
//
// Units: volumes are linear gains, 1 = the clip as recorded; distances are world units; play
// positions and lengths are seconds of real time (sounds go on while game time is paused).
// Distance: full loudness up to min_distance, then min_distance / distance (half as loud at twice
// the distance), no quieter beyond max_distance.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace mf {

// A mono sound in 16-bit samples. A clip either holds its samples from the start or makes them
// the first time they are asked for (`samples()`): its length is known at once, so a run without
// a sound device plays, times and ends its voices without ever making a sample.
class AudioClip {
 public:
  using Maker = std::function<std::vector<std::int16_t>()>;

  AudioClip() = default;
  AudioClip(std::string clip_name, int rate, std::vector<std::int16_t> made)
      : name(std::move(clip_name)), sample_rate(rate), frames_(made.size()), samples_(std::move(made)), made_(true) {}
  // `frame_count` samples that `maker` returns when first needed; it must return exactly that
  // many (fewer are padded with silence, more are cut).
  AudioClip(std::string clip_name, int rate, std::size_t frame_count, Maker maker)
      : name(std::move(clip_name)), sample_rate(rate), frames_(frame_count), maker_(std::move(maker)) {}
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  std::string name;
  int sample_rate = 44100;  // samples per second

  std::size_t frame_count() const { return frames_; }
  float length() const {  // seconds
    return sample_rate > 0 ? static_cast<float>(frames_) / static_cast<float>(sample_rate) : 0.0f;
  }
  // The samples, made now if they were not yet (once, safe from any thread).
  const std::vector<std::int16_t>& samples() const {
    std::call_once(once_, [this] {
      if (made_.load(std::memory_order_acquire)) return;
      samples_ = maker_ ? maker_() : std::vector<std::int16_t>{};
      samples_.resize(frames_);
      made_.store(true, std::memory_order_release);
    });
    return samples_;
  }
  // True once the samples exist.
  bool made() const { return made_.load(std::memory_order_acquire); }

 private:
  std::size_t frames_ = 0;
  Maker maker_;
  mutable std::once_flag once_;
  mutable std::vector<std::int16_t> samples_;
  mutable std::atomic<bool> made_{false};
};
using ClipRef = std::shared_ptr<const AudioClip>;

struct VoiceSettings {
  ClipRef clip;
  float volume = 1.0f;
  bool loop = false;
  float spatial_blend = 0.0f;   // 0 = flat (centred, no distance), 1 = fully placed at `position`
  float min_distance = 1.0f;    // full loudness up to here
  float max_distance = 500.0f;  // no further attenuation beyond
  Vec3 position{0.0f};          // world
  std::string group;            // output mixing group; "" = the master bus only
};

using VoiceId = std::uint32_t;  // 0 = no voice

// The system's record of one voice.
struct VoiceInfo {
  VoiceId id = 0;
  VoiceSettings settings;
  std::string source;     // path of the source's object; "" for a voice started on the system
  bool one_shot = false;  // started by AudioSource::play_one_shot
  double started = 0;     // audio clock when it reached the backend, seconds
  double elapsed = 0;     // play position, seconds
  float gain = 1.0f;      // volume x group volume x master volume (before distance)
};

class AudioSource;

class AudioSystem {
 public:
  static constexpr int kMaxVoices = 64;         // the oldest one-shot gives way beyond this
  static constexpr std::size_t kHistory = 256;  // voices kept in history()

  AudioSystem();
  virtual ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // "silent", or the backend's name ("openal").
  virtual std::string_view backend() const { return "silent"; }

  // Starts a voice that no source owns (it reaches the backend at the next update).
  VoiceId play(VoiceSettings settings);
  void stop(VoiceId voice);
  void stop_all();
  // True from play() until the voice ends (a looping one only when stopped).
  bool is_playing(VoiceId voice) const;
  // The voice's record, nullptr once it has ended.
  const VoiceInfo* voice(VoiceId voice) const;

  // Where the sounds are heard from. The main camera, when there is one, sets it at every update.
  void set_listener(Vec3 position, Quat rotation);
  Vec3 listener_position() const;
  Quat listener_rotation() const;

  // Volumes of the mixing groups (1 for a group never set) and of everything.
  void set_group_volume(std::string_view group, float volume);
  float group_volume(std::string_view group) const;
  void set_master_volume(float volume);
  float master_volume() const;

  // Once per frame, at the render phase: follows the sources (place, volume, loop), starts the
  // voices asked for, moves the play positions on by the frame's real time and ends the voices
  // whose clip is over.
  void update();
  // The same, with an explicit step (tools and tests without an engine frame).
  void advance(float seconds);

  // The voices playing now (those still to reach the backend included), oldest first.
  std::vector<VoiceInfo> playing() const;
  // The voices that reached the backend lately, oldest first, as they started.
  const std::deque<VoiceInfo>& history() const;
  void clear_history();
  // How loud the listener hears a voice now: its gain times the distance attenuation.
  float heard_gain(const VoiceInfo& voice) const;

  // The clip kept under `key`, made by `make` on the first call: the game's own clips are made
  // once for the life of this system, and a new engine starts with none. Safe from any thread.
  ClipRef kept_clip(const std::string& key, const std::function<ClipRef()>& make);

 protected:
  // Backend hooks, called from update() on the main thread. A voice's settings here already
  // carry its world place and its `gain` the mixed volume.
  virtual void backend_start(const VoiceInfo& /*voice*/) {}
  virtual void backend_change(const VoiceInfo& /*voice*/) {}
  virtual void backend_stop(VoiceId /*voice*/) {}
  virtual void backend_listener(Vec3 /*position*/, Quat /*rotation*/) {}

 private:
  friend class AudioSource;
  VoiceId play_on(AudioSource& source, ClipRef clip, float volume_scale, bool one_shot);
  void stop_owned_by(const AudioSource& source, bool one_shots_too);
  bool owner_playing(const AudioSource& source) const;

  struct State;
  std::unique_ptr<State> state_;
};

// The silent backend: used headless and when no device opens.
class NullAudio : public AudioSystem {};

// OpenAL Soft on the default output device; nullptr, with the cause in `error`, if none opens
// (the caller then keeps the silent backend).
std::unique_ptr<AudioSystem> open_openal_audio(std::string* error = nullptr);

// A sound player on a scene object. Its voices follow the object (place) and the source's volume
// while they play, and stop when the source is disabled or destroyed.
class AudioSource : public Component {
 public:
  ClipRef clip;
  float volume = 1.0f;
  bool loop = false;           // for play(); one-shots never loop
  bool play_on_awake = false;  // play() when the component wakes
  float spatial_blend = 0.0f;  // see VoiceSettings
  float min_distance = 1.0f;
  float max_distance = 500.0f;
  std::string output_group;    // mixing group

  // Plays `clip` from the beginning; the source's own voice, if playing, restarts.
  void play();
  // Plays `one` once more, overlapping whatever the source plays; its volume is the source's
  // volume times `volume_scale`.
  void play_one_shot(ClipRef one, float volume_scale = 1.0f);
  // Stops every voice of this source.
  void stop();
  // True while the source's own voice (play()) or any of its one-shots plays.
  bool is_playing() const;

  void awake() override;
  void on_disable() override;
  void on_destroy() override;
};

}  // namespace mf
