/*
 * Sets up the demo's target dummies from a table and returns their Enemy components in table
 * order. The scene builder keeps that list until the screen is built, then gives each dummy the
 * scoreboard.
 */
#include "art/robot_animation.h"
#include "art/robot_materials.h"
#include "art/robot_parts.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "scenes/showroom/showroom_demo_parts.h"
#include "showroom/enemy.h"

namespace mf {

std::vector<showroom::Enemy*> build_demo_dummies(Scene& scene) {
  std::vector<showroom::Enemy*> out;
  struct Dummy {
    Vec3 at;
    int life, weapon;
    art::RobotLook look;
  };
  // Pearl training robots in a loose line ahead of the player.
  const Dummy dummies[] = {
      {{2.5f, 0, -3.0f}, 30, 0, {2, 2, 2, 2, 2}},
      {{-1.5f, 0, -5.5f}, 25, 1, {1, 1, 1, 1, 1}},
      {{4.5f, 0, -7.0f}, 40, 2, {4, 4, 4, 4, 4}},
      {{1.0f, 0, -9.5f}, 20, 0, {5, 5, 5, 5, 5}},
  };
  auto materials = art::robot_materials();
  int n = 0;
  for (const Dummy& d : dummies) {
    auto& o = scene.create("dummy_" + std::to_string(++n));
    o.tag = "enemy";
    o.layer = demo_layout::kDummyLayer;
    o.transform().local_position = d.at;
    Vec3 to_player = demo_layout::kPlayerStart - d.at;
    // Drops the height so that the dummy turns about the up axis only and stays upright; the first
    // one, at x 2.5 and z -3, faces along (-2.5, 0, 5).
    o.transform().set_rotation(look_rotation({to_player.x, 0, to_player.z}));
    art::build_robot(o, d.look, materials, 4);
    auto& box = o.add<BoxCollider>();
    box.size = {0.9f, 2.0f, 0.7f};
    box.center = {0, 1.0f, 0};
    auto& body = o.add<Rigidbody>();
    body.mass = 50.0f;
    // Without this, a hit or a bump could tip the dummy over.
    body.freeze_rotation = true;
    o.add<Animator>().controller = art::robot_controller(o);
    auto& dummy = o.add<showroom::Enemy>();
    dummy.life = d.life;
    dummy.weapon = d.weapon;
    out.push_back(&dummy);
  }
  return out;
}

}  // namespace mf
