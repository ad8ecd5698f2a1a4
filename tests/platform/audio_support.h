#pragma once
// Clips for the audio tests: a steady tone, so that loudness compares cleanly between channels
// and distances.

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio.h"

namespace mf::test {

inline ClipRef tone_clip(std::string name, float seconds, float hz = 440.0f, int rate = 44100) {
  std::vector<std::int16_t> samples;
  const int n = static_cast<int>(seconds * static_cast<float>(rate));
  for (int i = 0; i < n; ++i)
    samples.push_back(static_cast<std::int16_t>(12000.0 * std::sin(2.0 * std::numbers::pi * hz * i / rate)));
  return std::make_shared<AudioClip>(std::move(name), rate, std::move(samples));
}

// Root mean square of one channel of interleaved stereo.
inline double channel_rms(const std::vector<float>& stereo, int channel) {
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2, ++n) sum += stereo[i] * stereo[i];
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

}  // namespace mf::test
