/*
 * Records haptics as data: a phone entry, a plain Vibration if patterns are unsupported, then one
 * Rumble per controller, numbered from 1. The static call does nothing without an engine.
 */
#include "platform/engine.h"
#include "platform/haptics.h"

namespace mf {

void SandboxVibrator::heavy_impact() {
  if (has_patterns)
    record({HapticPattern::HeavyImpact, "phone", kHeavyImpactStrength, kHeavyImpactMs});
  else
    record({HapticPattern::Vibration, "phone", kHeavyImpactStrength, kHeavyImpactMs});
  for (int i = 0; i < controllers; ++i)
    record({HapticPattern::Rumble, "controller " + std::to_string(i + 1), kHeavyImpactStrength, kControllerRumbleMs});
}

void Haptics::heavy_impact() {
  if (Engine::exists()) Engine::current().haptics().heavy_impact();
}

}  // namespace mf
