/*
 * Each enable appends the children's local poses and schedules the reset, which reparents the
 * object, restores those poses and deactivates it.
 */
#include "showroom/destroy_by_time_extended.h"

namespace mf::showroom {

void DestroyByTimeExtended::on_enable() {
  for (GameObject* child : object().children()) {
    robot_parts_position.push_back(child->transform().local_position);
    robot_parts_rotation.push_back(child->transform().local_rotation);
  }
  invoke("DisableDestrucableRobot", life_time, [this] { disable_destructible_robot(); });
}

void DestroyByTimeExtended::disable_destructible_robot() {
  rest_robot_parts_transform();
  object().set_active(false);
}

void DestroyByTimeExtended::rest_robot_parts_transform() {
  if (parent_object) transform().set_parent(&parent_object->transform(), false);
  transform().local_position = Vec3(0.0f);
  transform().local_rotation = Quat(1, 0, 0, 0);
  const auto& children = object().children();
  // Reading starts at index 0, so with five children a second show fills entries 5 to 9 and the
  // loop still uses 0 to 4.
  for (std::size_t k = 0; k < children.size() && k < robot_parts_position.size(); ++k) {
    children[k]->transform().local_position = robot_parts_position[k];
    children[k]->transform().local_rotation = robot_parts_rotation[k];
  }
}

}  // namespace mf::showroom
