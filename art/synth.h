#pragma once
// A small additive synthesiser for the game's sounds: voices of a few shapes with pitch glides,
// filtered noise, and envelopes that always start and end at silence (no clicks).
//
// Times are seconds from the start of the sound, frequencies hertz, amplitudes linear (the mix is
// normalised at the end, so only their ratios matter).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace mf::art::synth {

inline constexpr int kRate = 44100;

// Attack ramp, then an exponential decay with time constant `decay` (the level falls to 37 %
// after `decay` seconds), cut to silence with a short fade at the end of the note.
struct Envelope {
  float attack = 0.004f;
  float decay = 0.1f;
};

enum class Shape {
  Sine,
  Triangle,
  SoftSquare,  // rounded square: odd harmonics, brassy
  Bell,         // sine with a few bright harmonics
  Growl,        // sawtooth-like, wobbling in pitch
};

struct Tone {
  float start = 0;
  float length = 0.1f;
  float from_hz = 440;
  float to_hz = 440;  // exponential glide over the note
  float amp = 1;
  Shape shape = Shape::Sine;
  Envelope env;
  float vibrato = 0;  // depth as a fraction of the pitch (5.5 Hz)
};

struct Noise {
  float start = 0;
  float length = 0.1f;
  float amp = 1;
  Envelope env;
  float from_hz = 2000;  // band centre, glides to `to_hz`
  float to_hz = 2000;
  float resonance = 1.0f;  // 0.3 = narrow band, 1.5 = wide
};

// Samples in a mix of `seconds`.
std::size_t frames(float seconds);

class Mix {
 public:
  Mix(float seconds, std::uint32_t seed);
  void add(const Tone& tone);
  void add(const Noise& noise);
  // Scales to `peak` (0..1 of full scale), fades the last few milliseconds and converts.
  ClipRef finish(std::string name, float peak) const;

 private:
  std::vector<float> samples_;
  std::uint32_t seed_;
};

// The one clip of `key` for the life of the running engine's audio, made on the first call: its
// length at once, its samples from `maker` when something first needs them (a device playing it).
// Without an engine (tools) every call makes a clip of its own. Safe from any thread.
ClipRef lazy_clip(const std::string& key, std::string clip_name, float seconds, AudioClip::Maker maker);

}  // namespace mf::art::synth
