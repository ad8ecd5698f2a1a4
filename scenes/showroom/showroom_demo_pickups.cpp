/*
 * Scatters the demo's pick-ups from a table: each is a trigger sphere with a ring, a small icon
 * and a PickPart holding what it gives. Part numbers are one-based and reach PickPart that way;
 * the icon takes one off to get a family index. The returned list lets the scene builder hand over
 * the scoreboard once the screen exists.
 */
#include "art/robot_materials.h"
#include "art/robot_parts.h"
#include "art/robot_props.h"
#include "platform/physics.h"
#include "scenes/showroom/showroom_demo_parts.h"
#include "showroom/pick_part.h"

namespace mf {

namespace {

struct Pickup {
  const char* name;
  Vec3 at;
  // 0 gives nothing for that slot; a head of 3 is family index 2.
  int head, arms, body, legs, weapon;
  Vec4 ring;
};

// A small copy of what the pick-up gives, floating at its centre.
void build_icon(GameObject& root, const Pickup& p, const std::vector<std::shared_ptr<Material>>& materials) {
  auto& icon = root.scene().create("icon", &root);
  if (p.weapon > 0 && p.head == 0) {
    icon.transform().local_position = {0, 1.0f, 0};
    icon.transform().local_scale = Vec3(1.6f);
    art::build_weapon(icon, p.weapon);
    return;
  }
  // No slot has a family at first, and the chain below fills in just the first part it finds;
  // pickup_set_B, with 2 in all four, shows a head and face of family 1.
  art::RobotLook look{-1, -1, -1, -1, -1};
  float centre = 1.0f;
  if (p.head > 0) { look.head = look.face = p.head - 1; centre = 1.93f; }
  else if (p.body > 0) { look.body = p.body - 1; centre = 1.3f; }
  else if (p.arms > 0) { look.arms = p.arms - 1; centre = 1.25f; }
  else if (p.legs > 0) { look.legs = p.legs - 1; centre = 0.5f; }
  constexpr float scale = 0.55f;
  icon.transform().local_scale = Vec3(scale);
  // The part's height shrinks with the scale, so the scaled height is what gets taken from 1: a
  // head at 1.93 gives 1 - 1.0615 = -0.0615, which brings it to height 1, level with the trigger's
  // centre.
  icon.transform().local_position = {0, 1.0f - centre * scale, 0};
  art::build_robot(icon, look, materials);
}

}  // namespace

std::vector<showroom::PickPart*> build_demo_pickups(Scene& scene) {
  std::vector<showroom::PickPart*> out;
  const Pickup pickups[] = {
      {"pickup_head_H", {-2.0f, 0, -1.0f}, 3, 0, 0, 0, 0, {1.0f, 0.75f, 0.2f, 1}},
      {"pickup_body_L", {1.0f, 0, -1.5f}, 0, 0, 4, 0, 0, {0.3f, 1.0f, 0.6f, 1}},
      {"pickup_arms_W", {4.0f, 0, -1.0f}, 0, 6, 0, 0, 0, {1.0f, 0.5f, 0.15f, 1}},
      {"pickup_legs_S", {-3.5f, 0, -3.5f}, 0, 0, 0, 5, 0, {0.9f, 0.9f, 1.0f, 1}},
      {"pickup_weapon_A", {0.0f, 0, -3.0f}, 0, 0, 0, 0, 1, {0.3f, 0.9f, 1.0f, 1}},
      {"pickup_weapon_B", {3.0f, 0, -4.5f}, 1, 0, 0, 0, 2, {1.0f, 0.3f, 0.3f, 1}},
      {"pickup_set_B", {-2.5f, 0, -7.5f}, 2, 2, 2, 2, 0, {0.3f, 0.55f, 1.0f, 1}},
  };
  auto materials = art::robot_materials();
  for (const Pickup& p : pickups) {
    auto& o = scene.create(p.name);
    o.layer = demo_layout::kPickupLayer;
    o.transform().local_position = p.at;
    auto& trigger = o.add<SphereCollider>();
    trigger.is_trigger = true;
    trigger.radius = 0.7f;
    trigger.center = {0, 1.0f, 0};
    auto& ring = scene.create("ring", &o);
    ring.transform().local_position = {0, 0.55f, 0};
    art::build_pickup_ring(ring, p.ring);
    build_icon(o, p, materials);
    auto& part = o.add<showroom::PickPart>();
    part.head = p.head;
    part.arms = p.arms;
    part.body = p.body;
    part.legs = p.legs;
    part.weapon = p.weapon;
    out.push_back(&part);
  }
  return out;
}

}  // namespace mf
