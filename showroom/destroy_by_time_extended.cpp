#include "showroom/destroy_by_time_extended.h"

namespace mf::showroom {

void DestroyByTimeExtended::on_enable() {
  for (GameObject* child : object().children()) {
    robotPartsPosition.push_back(child->transform().local_position);
    robotPartsRotation.push_back(child->transform().local_rotation);
  }
  invoke("DisableDestrucableRobot", lifeTime, [this] { DisableDestrucableRobot(); });
}

void DestroyByTimeExtended::DisableDestrucableRobot() {
  RestRobotPartsTransform();
  object().set_active(false);
}

void DestroyByTimeExtended::RestRobotPartsTransform() {
  if (myParent) transform().set_parent(&myParent->transform(), false);
  transform().local_position = Vec3(0.0f);
  transform().local_rotation = Quat(1, 0, 0, 0);
  const auto& children = object().children();
  for (std::size_t k = 0; k < children.size() && k < robotPartsPosition.size(); ++k) {
    children[k]->transform().local_position = robotPartsPosition[k];
    children[k]->transform().local_rotation = robotPartsRotation[k];
  }
}

}  // namespace mf::showroom
