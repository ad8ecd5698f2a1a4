#pragma once
// A breakable robot that puts itself back together: each time it is shown it records where its
// parts sit, and after `life_time` seconds it returns under its parent, restores the parts to the
// first recorded places and hides itself, ready to be shown again.

#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace mf::showroom {

class DestroyByTimeExtended : public Component {
 public:
  float life_time = 3.0f;  // seconds from being shown to the reset
  std::vector<Quat> robot_parts_rotation;  // local rotations of the children, one set per show
  std::vector<Vec3> robot_parts_position;  // local positions, likewise
  Handle<GameObject> parent_object;           // where the assembled robot belongs

  void on_enable() override;
  void disable_destructible_robot();
  void rest_robot_parts_transform();
};

}  // namespace mf::showroom
