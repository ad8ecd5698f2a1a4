/*
 * Gathers the renderers' object names, one per line, into a single text and logs it as one
 * warning.
 */
#include "showroom/blend_shape_listing.h"

#include "platform/log.h"
#include "platform/render.h"

namespace mf::showroom {

void BlendShapeListing::start() {
  Debug::warning("hello");
  std::string text;
  for (MeshRenderer* renderer : object().get_all_in_children<MeshRenderer>(true))
    text += renderer->object().name + "\n";
  Debug::warning(text);
}

}  // namespace mf::showroom
