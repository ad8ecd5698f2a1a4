#pragma once
// A texture scroller: slides the main texture of the renderer's material along u with time.

#include "platform/handle.h"
#include "platform/object.h"

namespace mf {
class MeshRenderer;
}

namespace mf::showroom {

class AnimatedUVs : public Component {
 public:
  float scroll_speed = 0.5f;  // texture units per second
  Handle<MeshRenderer> rend;

  void start() override;
  void update() override;
};

}  // namespace mf::showroom
