// The two laser weapons: A, a stubby blaster held in one hand; B, a long two-handed rifle.
#include "art/mesh_builder.h"
#include "art/palette.h"
#include "art/robot_materials.h"
#include "art/robot_parts.h"
#include "platform/scene.h"

namespace mf::art {

// Any `which` other than 1 builds the rifle. Both branches fill three slots in the same order,
// body, joint and glow, because they share the material list below.
void build_weapon(GameObject& root, int which) {
  MeshBuilder b;
  float muzzle = 0;
  if (which == 1) {
    b.box({0, -0.08f, -0.02f}, {0.07f, 0.16f, 0.08f}, 0.02f);          // grip
    b.box({0, 0.02f, 0.08f}, {0.12f, 0.12f, 0.34f}, 0.03f);            // body
    b.next_slot();
    // A quarter turn about x lays the barrel along +z, from 0.25 to 0.41; `muzzle` at 0.42 sits
    // just past its end. The rifle's barrel ends at 0.75, with its muzzle at 0.76.
    b.place({0, 0.03f, 0.25f}, glm::angleAxis(glm::half_pi<float>(), Vec3(1, 0, 0)))
        .cylinder({0, 0, 0}, 0.045f, 0.035f, 0.16f, 12, true)
        .reset_place();
    b.box({0, 0.1f, 0.05f}, {0.04f, 0.04f, 0.16f});
    b.next_slot();
    b.box({0, 0.02f, 0.08f}, {0.125f, 0.03f, 0.2f});                    // power strip
    muzzle = 0.42f;
  } else {
    b.box({0, -0.08f, 0.0f}, {0.07f, 0.16f, 0.08f}, 0.02f);
    b.box({0, 0.02f, 0.15f}, {0.11f, 0.13f, 0.6f}, 0.03f);
    b.box({0, -0.02f, -0.25f}, {0.08f, 0.12f, 0.25f}, 0.02f);          // stock
    b.next_slot();
    b.place({0, 0.04f, 0.45f}, glm::angleAxis(glm::half_pi<float>(), Vec3(1, 0, 0)))
        .cylinder({0, 0, 0}, 0.04f, 0.04f, 0.3f, 12, true)
        .reset_place();
    b.box({0, 0.13f, 0.1f}, {0.05f, 0.06f, 0.22f}, 0.01f);               // scope
    b.next_slot();
    // At 0.115 wide against the body's 0.11, the strips stand out 0.0025 on each side and are not
    // buried in it.
    for (int i = 0; i < 3; ++i) b.box({0, 0.02f, 0.0f + 0.12f * i}, {0.115f, 0.04f, 0.05f});
    muzzle = 0.76f;
  }
  auto body = make_material(which == 1 ? "blaster" : "rifle", which == 1 ? palette::rgb(230, 232, 240) : palette::rgb(70, 74, 90));
  body->set_float("_Glossiness", 0.7f);
  auto& r = root.add<MeshRenderer>(b.build(), std::vector{body, robot_joint_material(), robot_glow_material()});
  r.cast_shadow = false;

  // Both children take their z from `muzzle`, so a change to a barrel's length has to be carried
  // into that value as well.
  GameObject& firespot = root.scene().create("firespot", &root);
  firespot.transform().local_position = {0, 0.03f, muzzle};
  GameObject& effects = root.scene().create("effects", &root);
  effects.transform().local_position = {0, 0.03f, muzzle + 0.04f};
  MeshBuilder flash;
  flash.sphere({0, 0, 0}, {0.09f, 0.09f, 0.14f}, 1, true);
  auto glow = make_material("muzzle_flash", which == 1 ? palette::rgb(120, 240, 255) : palette::rgb(255, 120, 80));
  glow->unlit = true;
  glow->emissive = glow->color;
  effects.add<MeshRenderer>(flash.build(), std::vector{glow}).cast_shadow = false;
  auto& light = effects.add<Light>();
  // Read back from the flash material, so the light matches the flash for either weapon.
  light.color = glow->color;
  light.intensity = 1.5f;
  light.range = 3.0f;
}

}  // namespace mf::art
