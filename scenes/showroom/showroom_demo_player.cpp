/*
 * Assembles the robot that the player drives: parts, capsule and rigid body, animator, movement,
 * then two weapons. One layer mask serves both the weapons' aim and the movement's ground test, so
 * the two agree on what is solid.
 */
#include "art/robot_animation.h"
#include "art/robot_materials.h"
#include "art/robot_parts.h"
#include "art/robot_props.h"
#include "art/robot_rig.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "scenes/showroom/showroom_demo_parts.h"
#include "showroom/robot_movement.h"
#include "showroom/tr_weapon.h"

namespace mf {

namespace {

// Leaves out layers 8 and 9, so that the robot itself and the pick-ups don't count as solid; the
// dummies on layer 10 still do.
constexpr LayerMask kSolidForRobot = ~(layer_bit(demo_layout::kPlayerLayer) | layer_bit(demo_layout::kPickupLayer));

Handle<GameObject> weapon(GameObject& robot, const char* name, int which) {
  auto& w = robot.scene().create(name, &robot);
  // Shares the robot's layer so that the mask leaves the weapon object out too, which means the
  // robot's layer must be set before this call.
  w.layer = robot.layer;
  w.transform().local_position = art::robot_rig::kWeaponHold;
  art::build_weapon(w, which);
  auto& gun = w.add<showroom::TrWeapon>();
  gun.player = robot.handle();
  gun.fire_spot = w.find_child("firespot");
  gun.effects = w.find_child("effects");
  gun.laser = art::laser_beam_template({1.0f, 0.35f, 0.25f, 1}, 0.06f);
  gun.alt_laser = art::laser_beam_template({0.3f, 0.9f, 1.0f, 1});
  gun.sparks = art::sparks_template({1.0f, 0.8f, 0.3f, 1});
  gun.aim_mask = kSolidForRobot;
  return w.handle();
}

}  // namespace

GameObject& build_demo_player(Scene& scene) {
  auto& robot = scene.create("PLAYER");
  robot.tag = "Player";
  robot.layer = demo_layout::kPlayerLayer;
  robot.transform().local_position = demo_layout::kPlayerStart;
  // Unturned, the robot faces +z; this points it towards -z, where the dummies stand.
  robot.transform().set_euler_angles({0, 180, 0});
  art::build_robot_parts(robot, art::robot_materials());
  auto& capsule = robot.add<CapsuleCollider>();
  capsule.radius = 0.42f;
  capsule.height = art::robot_rig::kHeight;
  capsule.center = {0, art::robot_rig::kHeight * 0.5f, 0};
  capsule.friction = 0.8f;
  auto& body = robot.add<Rigidbody>();
  body.mass = 80.0f;
  body.freeze_rotation = true;
  auto& animator = robot.add<Animator>();
  animator.controller = art::robot_controller(robot);
  auto& movement = robot.add<showroom::RobotMovement>();
  movement.weapon_a = weapon(robot, "weaponA", 1);
  movement.weapon_b = weapon(robot, "weaponB", 2);
  movement.jump_force = 5.5f;
  movement.ground_mask = kSolidForRobot;
  return robot;
}

}  // namespace mf
