/*
 * Samples keyframe tracks, either linearly or along a smooth cubic curve. sample_track holds the
 * time to the keys' range, key_span finds the pair of keys around it, and span_value interpolates
 * between them, with slopes kept in a binding or worked out on the spot.
 */
#include <algorithm>

#include "platform/backends/anim/animator_runtime.h"

namespace mf {

namespace {
// Catmull-Rom slope at key j, flat at both ends so a looped pose eases through its seam.
Vec3 slope(const std::vector<Keyframe>& keys, std::size_t j) {
  if (j == 0 || j + 1 >= keys.size()) return Vec3(0.0f);
  // Keys at times 0, 1 and 3 with values 0, 2 and 6 give the middle one a slope of 6 / 3 = 2.
  const float span = keys[j + 1].time - keys[j - 1].time;
  return span > 0 ? (keys[j + 1].value - keys[j - 1].value) / span : Vec3(0.0f);
}
}  // namespace

namespace detail {

std::size_t key_span(const std::vector<Keyframe>& keys, float time, std::size_t hint) {
  // Playback moves on a little each frame: the span of the last call, or the next, nearly always.
  for (std::size_t i = hint; i < std::min(hint + 2, keys.size() - 1); ++i)
    if (keys[i].time <= time && time < keys[i + 1].time) return i;
  // `time` must lie from the first key up to, but not at, the last, or the result names no span.
  // Of keys sharing a time the last starts the span: for times 0, 1, 1, 2 and time 1 this gives 2.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<std::size_t>(next - keys.begin()) - 1;
}

namespace {
// `slopes` holds every key's slope, or is null to work them out here.
Vec3 span_value(const AnimationTrack& track, std::size_t i0, float time, const Vec3* slopes) {
  const auto& keys = track.keys;
  const Keyframe& a = keys[i0];
  const Keyframe& b = keys[i0 + 1];
  const float h = b.time - a.time;
  // Two keys at one time make a jump; taking the later value avoids dividing by zero.
  if (h <= 0) return b.value;
  const float s = (time - a.time) / h;
  if (track.interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * s;
  const Vec3 m0 = slopes ? slopes[i0] : slope(keys, i0);
  const Vec3 m1 = slopes ? slopes[i0 + 1] : slope(keys, i0 + 1);
  const float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite form. Slopes are per second, so `h` scales them to the 0..1 range of `s`.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * h * m0 + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * h * m1;
}
}  // namespace

Vec3 sample_span(const AnimationTrack& track, std::size_t i0, float time) {
  return span_value(track, i0, time, nullptr);
}

Vec3 sample_span(const TrackBinding& binding, std::size_t i0, float time) {
  return span_value(*binding.track, i0, time, binding.slopes.empty() ? nullptr : binding.slopes.data());
}

void prepare_slopes(TrackBinding& binding) {
  const AnimationTrack& track = *binding.track;
  binding.slopes.clear();
  if (track.interpolation == Interpolation::Linear) return;
  for (std::size_t j = 0; j < track.keys.size(); ++j) binding.slopes.push_back(slope(track.keys, j));
}

bool holds_still(const AnimationTrack& track, std::size_t i0, int component) {
  const auto& keys = track.keys;
  const auto c = static_cast<glm::length_t>(component);
  if (keys[i0].value[c] != keys[i0 + 1].value[c]) return false;
  // Equal end values do not suffice on a smooth track: values 0, 1, 1, 0 at even times have slopes
  // of opposite sign around the middle span, so the curve bulges above 1 there.
  return track.interpolation == Interpolation::Linear ||
         (slope(keys, i0)[c] == 0.0f && slope(keys, i0 + 1)[c] == 0.0f);
}

}  // namespace detail

Vec3 sample_track(const AnimationTrack& track, float time) {
  const auto& keys = track.keys;
  if (keys.empty()) return Vec3(0.0f);
  // The end values hold outside the keys, which also gives key_span the range it needs.
  if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  return detail::sample_span(track, detail::key_span(keys, time, 0), time);
}

}  // namespace mf
