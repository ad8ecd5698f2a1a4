#pragma once
// A breakable robot that puts itself back together: each time it is shown it records where its
// parts sit, and after `lifeTime` seconds it returns under its parent, restores the parts to the
// first recorded places and hides itself, ready to be shown again.

#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace mf::showroom {

class DestroyByTimeExtended : public Component {
 public:
  float lifeTime = 3.0f;  // seconds from being shown to the reset
  std::vector<Quat> robotPartsRotation;  // local rotations of the children, one set per show
  std::vector<Vec3> robotPartsPosition;  // local positions, likewise
  Handle<GameObject> myParent;           // where the assembled robot belongs

  void on_enable() override;
  void DisableDestrucableRobot();
  void RestRobotPartsTransform();
};

}  // namespace mf::showroom
