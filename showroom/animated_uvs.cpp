/*
 * Computes the offset from total time instead of adding steps, so the scroll speed does not depend
 * on frame rate.
 */
#include "showroom/animated_uvs.h"

#include "platform/render.h"
#include "platform/time.h"

namespace mf::showroom {

void AnimatedUVs::start() { rend = get<MeshRenderer>(); }

void AnimatedUVs::update() {
  if (!rend) return;
  if (Material* m = rend->material(0))
    m->set_texture_offset("_MainTex", {static_cast<float>(Time::time()) * scroll_speed, 0.0f});
}

}  // namespace mf::showroom
