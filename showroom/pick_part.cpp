/*
 * Spins in place until a player robot touches it, then passes its part and weapon numbers to that
 * robot and destroys itself.
 */
#include "showroom/pick_part.h"

#include "platform/physics.h"
#include "platform/scene.h"
#include "showroom/robot_movement.h"

namespace mf::showroom {

void PickPart::start() {
  Vec3 p = transform().position();
  // The starting angle comes from the position, so pick-ups in different places can start turned
  // differently: x + z = 2 gives 84 degrees.
  transform().set_rotation(glm::angleAxis(glm::radians(42.0f * (p.x + p.z)), kUp));
}

void PickPart::update() { transform().rotate({0.0f, 1.0f, 0.0f}); }

void PickPart::on_trigger_enter(Collider& other) {
  if (taken) return;  // a second contact in the same step must not act twice
  GameObject& who = other.object();
  RobotMovement* robot = who.get_in_parent<RobotMovement>();
  GameObject* tagged = robot ? &robot->object() : &who;
  if (who.tag != "Player" && tagged->tag != "Player") return;
  if (!robot) return;
  // Set only after the robot is confirmed, so other contacts do not use the pick-up up.
  taken = true;
  if (scoreboard) scoreboard->count_pickup();
  if (arms > 0) robot->change_arms(arms - 1);
  if (body > 0) robot->change_body(body - 1);
  if (legs > 0) robot->change_legs(legs - 1);
  if (head > 0) robot->change_head(head - 1);
  if (weapon > 0) robot->pick_weapon(weapon);
  destroy(object(), weapon > 0 ? kWeaponDelay : 0.0f);
}

}  // namespace mf::showroom
