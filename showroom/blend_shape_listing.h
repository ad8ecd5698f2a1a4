#pragma once
// A diagnostic: logs "hello", then one warning that lists every mesh renderer below the object
// and the blend-shape names of its mesh. The engine's meshes carry no blend shapes, so only the
// renderer names appear.

#include "platform/object.h"

namespace mf::showroom {

class BlendShapeListing : public Component {
 public:
  void start() override;
};

}  // namespace mf::showroom
