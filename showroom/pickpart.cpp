/*
 * Turns steadily and, on the first contact with a player robot, hands over its parts and weapon
 * before removing itself.
 */
#include "showroom/pickpart.h"

#include "platform/physics.h"
#include "platform/scene.h"
#include "showroom/robot_movement.h"

namespace mf::showroom {

void pickpart::start() {
  Vec3 p = transform().position();
  transform().set_rotation(glm::angleAxis(glm::radians(42.0f * (p.x + p.z)), kUp));
}

void pickpart::update() { transform().rotate({0.0f, 1.0f, 0.0f}); }

void pickpart::on_trigger_enter(Collider& other) {
  if (taken) return;  // a second contact in the same step must not act twice
  GameObject& who = other.object();
  RobotMovement* robot = who.get_in_parent<RobotMovement>();
  // The collider may sit on a child of the robot, so the tag is accepted on either object.
  GameObject* tagged = robot ? &robot->object() : &who;
  if (who.tag != "Player" && tagged->tag != "Player") return;
  if (!robot) return;
  taken = true;
  if (scoreboard) scoreboard->count_pickup();
  // Zero means no change, so families are stored one higher: arms = 3 selects family 2.
  if (arms > 0) robot->changearms(arms - 1);
  if (body > 0) robot->changebody(body - 1);
  if (legs > 0) robot->changelegs(legs - 1);
  if (head > 0) robot->changehead(head - 1);
  if (weapon > 0) robot->pickweapon(weapon);
  destroy(object(), weapon > 0 ? kWeaponDelay : 0.0f);
}

}  // namespace mf::showroom
