/*
 * Advances a clock by frame time times `destruction_speed` and writes it to the renderer's first
 * material; at 0.1 one sweep takes about 15 seconds.
 */
#include "showroom/timed.h"

#include "platform/render.h"
#include "platform/time.h"

namespace mf::showroom {

void Timed::start() {
  if (auto* renderer = get<MeshRenderer>(); renderer && !renderer->materials.empty())
    material = renderer->materials[0];
}

void Timed::update() {
  elapsed_time += Time::delta_time() * destruction_speed;
  if (elapsed_time >= kWrap) elapsed_time = 0;
  if (material) material->set_float("_Amount", elapsed_time);
}

}  // namespace mf::showroom
