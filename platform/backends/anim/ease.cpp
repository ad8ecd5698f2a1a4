/*
 * Turns a tween's elapsed fraction into an eased one, with a closed formula per curve. Input is
 * held to 0..1 first, while the Back and Elastic results may leave that range on the way. `u`, the
 * fraction still to go, lets an Out curve reuse the In shape mirrored at both ends.
 */
#include <algorithm>
#include <cmath>

#include "platform/tween.h"

namespace mf {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // the classic overshoot: about 10 % past the end

// Four parabolas joined where each reaches 1: at t = 1/d the first gives n / (d * d) = 7.5625 /
// 7.5625 = 1.
float out_bounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
}  // namespace

float ease(Ease e, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1 - t;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - u * u;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * -u * u * u + kBack * u * u;
    case Ease::InOutBack: {
      constexpr float c = kBack * 1.525f;
      if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
      // Both halves meet at t = 0.5: the first gives 1 * (c + 1 - c) / 2, the second, with v = -1,
      // (-1 + 2) / 2.
      float v = 2 * t - 2;
      return (v * v * ((c + 1) * v + c) + 2) / 2;
    }
    case Ease::InBounce: return 1 - out_bounce(u);
    case Ease::OutBounce: return out_bounce(t);
    case Ease::OutElastic:
      // The formula is still about 0.0005 above 1 at t = 1, so the ends are returned exactly.
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
  }
  return t;
}

}  // namespace mf
