/*
 * Chooses an index into anim_names from weapon and fly, then plays that clip on layer 0.
 */
#include "showroom/all_animations.h"

#include "platform/animation.h"
#include "platform/random.h"

namespace mf::showroom {

AllAnimations::AllAnimations()
    : anim_names{"0flyA", "0flyB", "0groundA", "0groundB", "0groundC", "0groundD",
               "1ground", "2fly", "2groundA", "2groundB", "2groundC"} {}

void AllAnimations::start() {
  Animator* animator = get<Animator>();
  // Stays in force for a weapon outside 0 to 2.
  anim = 1;
  if (weapon == 0) {
    anim = fly ? Random::range(0, 2) : Random::range(2, 6);
  } else if (weapon == 1) {
    if (animator) animator->set_layer_weight(1, 1.0f);
    anim = fly ? Random::range(0, 2) : 6;
  } else if (weapon == 2) {
    // The upper bound is exclusive: 8 to 11 gives 8, 9 or 10, the last name.
    anim = fly ? 7 : Random::range(8, 11);
  }
  if (animator) animator->play(anim_names[static_cast<std::size_t>(anim)], 0);
}

}  // namespace mf::showroom
