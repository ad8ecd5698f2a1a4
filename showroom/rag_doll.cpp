/*
 * Draws a random delay at start, adds up frame time and disables the animator once the total
 * passes it.
 */
#include "showroom/rag_doll.h"

#include "platform/animation.h"
#include "platform/random.h"
#include "platform/time.h"

namespace mf::showroom {

void RagDoll::start() { time = Random::range(1.0f, 4.0f); }

void RagDoll::update() {
  counter += Time::delta_time();
  if (counter > time)
    if (auto* animator = get<Animator>()) animator->set_enabled(false);
}

}  // namespace mf::showroom
