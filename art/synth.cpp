/*
 * Adds tones and filtered noise, sample by sample, into a float buffer and turns the sum into a
 * 16-bit clip. Each voice is a pitch glide and a waveform or filter, multiplied by an envelope.
 * Voices can be added in overlapping times, and finish must come after them because it measures
 * the loudest sample of the whole sum. lazy_clip puts that work off until samples are needed.
 */
#include "art/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine.h"

namespace mf::art::synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kEndFade = 0.006f;  // seconds at the end of every note and of the whole sound

int to_samples(float seconds) { return static_cast<int>(std::lround(std::max(seconds, 0.0f) * kRate)); }

// Level of an envelope `t` seconds into a note of `length` seconds.
float level(const Envelope& env, float t, float length) {
  if (t < 0 || t >= length) return 0;
  float a = 1;
  if (env.attack > 0 && t < env.attack) {
    const float x = t / env.attack;
    a = x * x * (3 - 2 * x);  // smooth start: no step in level or slope
  }
  // Decay counts from the end of the attack, so this stays 1 during the ramp; the floor on `decay`
  // avoids a division by zero.
  float d = std::exp(-std::max(t - env.attack, 0.0f) / std::max(env.decay, 1e-4f));
  const float left = length - t;
  if (left < kEndFade) d *= left / kEndFade;
  return a * d;
}

float wave(Shape shape, float phase, float t) {
  const float s = std::sin(phase);
  switch (shape) {
    case Shape::Sine: return s;
    case Shape::Triangle: return std::asin(s) * (2.0f / std::numbers::pi_v<float>);
    case Shape::SoftSquare: return std::tanh(3.0f * s) / std::tanh(3.0f);
    case Shape::Bell: return 0.7f * s + 0.2f * std::sin(2 * phase) + 0.1f * std::sin(3.01f * phase);
    case Shape::Growl: {
      // A band-limited sawtooth of a few harmonics, its pitch wobbling at 28 Hz.
      const float wob = phase + 0.6f * std::sin(kTwoPi * 28.0f * t);
      return 0.6f * std::sin(wob) + 0.3f * std::sin(2 * wob) + 0.15f * std::sin(3 * wob) + 0.08f * std::sin(4 * wob);
    }
  }
  return s;
}

// Both frequencies must be above zero. Halfway from 260 to 780 Hz this gives about 450, not the
// 520 of a straight line.
float glide(float from, float to, float x) {  // exponential: even steps in pitch
  return from * std::pow(to / from, std::clamp(x, 0.0f, 1.0f));
}

}  // namespace

std::size_t frames(float seconds) { return static_cast<std::size_t>(to_samples(seconds)); }

// Setting the low bit makes seeds 6 and 7 produce the same noise.
Mix::Mix(float seconds, std::uint32_t seed) : samples_(static_cast<std::size_t>(to_samples(seconds)), 0.0f), seed_(seed | 1u) {}

void Mix::add(const Tone& tone) {
  const int first = to_samples(tone.start);
  const int count = to_samples(tone.length);
  float phase = 0;
  for (int i = 0; i < count && first + i < static_cast<int>(samples_.size()); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float hz = glide(tone.from_hz, tone.to_hz, t / tone.length);
    if (tone.vibrato > 0) hz *= 1.0f + tone.vibrato * std::sin(kTwoPi * 5.5f * t);
    // Phase is summed step by step, since multiplying time by a changing frequency would make the
    // wave jump during glides and vibrato.
    phase += kTwoPi * hz / kRate;
    if (phase > kTwoPi * 64) phase -= kTwoPi * 64;  // keeps sin() precise on long notes
    samples_[static_cast<std::size_t>(first + i)] += tone.amp * level(tone.env, t, tone.length) * wave(tone.shape, phase, t);
  }
}

void Mix::add(const Noise& noise) {
  const int first = to_samples(noise.start);
  const int count = to_samples(noise.length);
  // A state-variable band-pass over white noise from our own generator: sounds never depend on
  // (or disturb) the game's random sequence.
  float low = 0, band = 0;
  for (int i = 0; i < count && first + i < static_cast<int>(samples_.size()); ++i) {
    // The state carries over from one noise voice to the next, so the order of noise calls affects
    // the samples. The top 24 bits are used; the low bits of such a generator repeat quickly.
    seed_ = seed_ * 1664525u + 1013904223u;
    const float white = static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    const float t = static_cast<float>(i) / kRate;
    // The cap is 7350 Hz, where f reaches 1; higher values could make the filter unstable.
    const float hz = std::min(glide(noise.from_hz, noise.to_hz, t / noise.length), kRate / 6.0f);
    const float f = 2.0f * std::sin(std::numbers::pi_v<float> * hz / kRate);
    const float high = white - low - noise.resonance * band;
    band += f * high;
    low += f * band;
    samples_[static_cast<std::size_t>(first + i)] += noise.amp * level(noise.env, t, noise.length) * band;
  }
}

ClipRef Mix::finish(std::string name, float peak) const {
  std::vector<float> out = samples_;
  float top = 0;
  for (float s : out) top = std::max(top, std::abs(s));
  // A silent mix gets gain 0 and no division. The peak is measured before the closing fade below.
  const float gain = top > 0 ? peak / top : 0;
  const int fade = std::min(to_samples(kEndFade), static_cast<int>(out.size()));
  // Runs backwards from the last sample, which is multiplied by 0, so the sound ends at exact
  // silence.
  for (int i = 0; i < fade; ++i) out[out.size() - 1 - static_cast<std::size_t>(i)] *= static_cast<float>(i) / fade;
  std::vector<std::int16_t> samples;
  samples.reserve(out.size());
  for (float s : out)
    samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s * gain, -1.0f, 1.0f) * 32767.0f)));
  return std::make_shared<AudioClip>(std::move(name), kRate, std::move(samples));
}

ClipRef lazy_clip(const std::string& key, std::string clip_name, float seconds, AudioClip::Maker maker) {
  // Moves the name and the maker out, so it can run once per call, and it refers to locals, so it
  // must not be kept after lazy_clip returns.
  auto make = [&]() -> ClipRef {
    return std::make_shared<AudioClip>(std::move(clip_name), kRate, frames(seconds), std::move(maker));
  };
  if (!Engine::exists()) return make();
  return Engine::current().audio().kept_clip(key, make);
}

}  // namespace mf::art::synth
