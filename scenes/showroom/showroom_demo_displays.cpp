/*
 * Stands the demo's display robots on pedestals, one per table row. A row's family picks the five
 * parts and, for a flyer, the wings as well. Its pose then decides whether the robot gets a Poses
 * or an AllAnimations component, added after the animator in either case.
 */
#include "art/palette.h"
#include "art/robot_animation.h"
#include "art/robot_materials.h"
#include "art/robot_parts.h"
#include "art/robot_props.h"
#include "art/robot_rig.h"
#include "platform/animation.h"
#include "scenes/showroom/showroom_demo_parts.h"
#include "showroom/all_animations.h"
#include "showroom/poses.h"

namespace mf {

namespace {

struct Display {
  const char* name;
  Vec3 at;
  float facing;  // degrees about up
  int family;
  // 0 is empty hands; a higher number goes to build_weapon as it is.
  int weapon;
  bool fly;
  int pose;  // -1: an animation robot instead of a pose robot
};

}  // namespace

void build_demo_display_robots(Scene& scene) {
  const Display displays[] = {
      {"display_flyer", {-5.5f, 0, -1.0f}, 60, 4, 0, true, -1},
      {"display_gunner", {7.0f, 0, -3.5f}, -70, 2, 1, false, -1},
      {"display_rifle", {7.0f, 0, -10.5f}, -50, 0, 2, true, -1},
      {"display_dancer", {-5.5f, 0, -10.0f}, 40, 1, 0, false, -1},
      {"pose_6", {-6.0f, 0, -6.0f}, 70, 3, 0, false, 5},
      {"pose_random", {3.0f, 0, -14.5f}, 10, 5, 0, false, 99},
  };
  auto materials = art::robot_materials();
  for (const Display& d : displays) {
    auto& pedestal = scene.create(std::string(d.name) + "_pedestal");
    pedestal.transform().local_position = d.at;
    art::build_pedestal(pedestal, art::palette::rgb(255, 90, 200));
    auto& o = scene.create(d.name);
    o.transform().local_position = d.at + Vec3(0, 0.3f, 0);
    o.transform().set_euler_angles({0, d.facing, 0});
    art::RobotParts parts = art::build_robot(o, {d.family, d.family, d.family, d.family, d.family}, materials);
    // Switches on the wings of the robot's own family, so family must be a valid index into
    // wings_b: display_flyer uses entry 4.
    if (d.fly) parts.wings_b[static_cast<std::size_t>(d.family)]->set_active(true);
    if (d.weapon > 0) {
      auto& w = scene.create("weapon", &o);
      w.transform().local_position = art::robot_rig::kWeaponHold;
      art::build_weapon(w, d.weapon);
      // These weapons get no TrWeapon to run their effects, so the effects child is switched off
      // here; build_weapon must have made that child first.
      w.find_child("effects")->set_active(false);
    }
    o.add<Animator>().controller = art::robot_controller(o);
    if (d.pose >= 0) {
      o.add<showroom::Poses>().pose = d.pose;
    } else {
      auto& a = o.add<showroom::AllAnimations>();
      a.weapon = d.weapon;
      a.fly = d.fly;
    }
  }
}

}  // namespace mf
