#include <algorithm>

#include "platform/animation.h"

namespace mf {

namespace {
// Catmull-Rom slope at key j, flat at both ends so a looped pose eases through its seam.
Vec3 slope(const std::vector<Keyframe>& keys, std::size_t j) {
  if (j == 0 || j + 1 >= keys.size()) return Vec3(0.0f);
  const float span = keys[j + 1].time - keys[j - 1].time;
  return span > 0 ? (keys[j + 1].value - keys[j - 1].value) / span : Vec3(0.0f);
}
}  // namespace

Vec3 sample_track(const AnimationTrack& track, float time) {
  const auto& keys = track.keys;
  if (keys.empty()) return Vec3(0.0f);
  if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const std::size_t i1 = static_cast<std::size_t>(next - keys.begin());
  const std::size_t i0 = i1 - 1;
  const Keyframe& a = keys[i0];
  const Keyframe& b = keys[i1];
  const float h = b.time - a.time;
  if (h <= 0) return b.value;
  const float s = (time - a.time) / h;
  if (track.interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * s;
  const float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * h * slope(keys, i0) +
         (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * h * slope(keys, i1);
}

}  // namespace mf
