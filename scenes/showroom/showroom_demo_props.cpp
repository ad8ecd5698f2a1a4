// The small moving props: a patrol drone on waypoints, a little wandering robot, a scrolling
// conveyor strip, a dissolving glow pillar and the star-rating sign over the far wall.
#include "art/mesh_builder.h"
#include "art/palette.h"
#include "art/robot_animation.h"
#include "art/robot_materials.h"
#include "art/robot_parts.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "scenes/showroom/showroom_demo_parts.h"
#include "showroom/alien_move.h"
#include "showroom/animated_uvs.h"
#include "showroom/move.h"
#include "showroom/star_fx_controller.h"
#include "showroom/timed.h"
#include "showroom/vfx_controller.h"

namespace mf {

namespace {

using art::palette::rgb;

// Emission is taken from the colour argument, so changing that one value shifts both the surface
// and its glow.
std::shared_ptr<Material> glowing(const char* name, Vec4 colour) {
  auto m = make_material(name, colour);
  m->emissive = colour * 0.8f;
  return m;
}

// The start position repeats the first waypoint, so the drone begins on its route; change the two
// together. Points and orients are written as pairs, three of each, and a new waypoint needs an
// entry in both.
void drone(Scene& scene) {
  auto& o = scene.create("drone");
  o.transform().local_position = {-4, 3, -4};
  art::MeshBuilder b;
  b.sphere({0, 0, 0}, {0.35f, 0.22f, 0.35f}, 2, true);
  b.torus({0, 0, 0}, 0.5f, 0.05f, 24, 6);
  // What is added from here on goes to the second material slot: the body and ring take the drone
  // material, the small front sphere takes the glow. The material list below has to keep this
  // order.
  b.next_slot();
  b.sphere({0, -0.05f, 0.3f}, Vec3(0.09f), 1, true);
  o.add<MeshRenderer>(b.build(), std::vector{make_material("drone", rgb(200, 205, 220)), art::robot_glow_material()})
      .shadow_radius = 0.4f;
  auto& move = o.add<showroom::Move>();
  move.points = {{-4, 3, -4}, {5, 3.5f, -8}, {0, 4, -12}};
  move.orients = {{0, 0, 0}, {0, 120, 0}, {0, 240, 0}};
  move.accuracy = 0.05f;
}

// Two objects share the work: the outer one is moved, the child carries the robot and its
// Animator. AlienMove overwrites the local scale of its own object with 1 or -1 on every walk, so
// the 0.45 size has to sit on the child or the first walk would undo it.
void critter(Scene& scene) {
  auto& o = scene.create("critter");
  o.transform().local_position = {-5, 0, -12};
  auto& body = scene.create("body", &o);
  body.transform().local_scale = Vec3(0.45f);
  body.transform().local_position = {0, -0.7f, 0};
  art::build_robot(body, {3, -1, -1, 3, 3}, art::robot_materials(), 7);
  body.add<Animator>().controller = art::robot_controller(body);
  auto& wander = o.add<showroom::AlienMove>();
  // Both bounds have y = 0, so the random targets stay at one height; x runs from -7 to -2 and z
  // from -13 to -11, around the start position.
  wander.top_left_bound = {-7, 0, -13};
  wander.bottom_right_bound = {-2, 0, -11};
  // Set by hand because AlienMove's own lookup searches the object it sits on, while this Animator
  // is on the child.
  wander.animator = body.get<Animator>();
}

void conveyor(Scene& scene) {
  auto& o = scene.create("conveyor");
  o.transform().local_position = {-7.6f, 0.02f, -5};
  art::MeshBuilder b;
  b.box({0, 0, 0}, {1.2f, 0.04f, 20});
  auto stripes = make_material("conveyor", rgb(60, 64, 80));
  stripes->pattern = Pattern::Stripes;
  stripes->pattern_color = rgb(255, 196, 40);
  stripes->pattern_scale = 2.0f;
  o.add<MeshRenderer>(b.build(), std::vector{stripes}).cast_shadow = false;
  // AnimatedUVs looks up the MeshRenderer of its own object and scrolls material 0, so it belongs
  // on the same object as the strip.
  o.add<showroom::AnimatedUVs>().scroll_speed = 0.5f;
}

void pillar(Scene& scene) {
  auto& o = scene.create("dissolve_pillar");
  o.transform().local_position = {9.2f, 0, -14};
  art::MeshBuilder b;
  b.cylinder({0, 0, 0}, 0.35f, 0.3f, 3.0f, 16, true);
  o.add<MeshRenderer>(b.build(), std::vector{glowing("dissolve", rgb(120, 80, 255))});
  o.add<showroom::Timed>();
}

void stars(Scene& scene) {
  auto& sign = scene.create("stars");
  sign.transform().local_position = {1, 3.2f, -18.2f};
  art::MeshBuilder b;
  for (int i = 0; i < 5; ++i) {
    // Five spikes, 72 degrees apart, starting straight up: 90, 162, 234, 306 and 378 (that is, 18)
    // degrees, all in the xy plane.
    float a = glm::radians(90.0f + 72.0f * static_cast<float>(i));
    b.spike({0, 0, 0}, {0.5f * std::cos(a), 0.5f * std::sin(a), 0}, 0.2f, 4);
  }
  auto star_mesh = b.build();
  auto& controller = sign.add<showroom::StarFxController>();
  for (int i = 0; i < 3; ++i) {
    auto& star = scene.create("star_" + std::to_string(i + 1), &sign);
    // The offsets come out as x = -1.3, 0 and 1.3, with the middle star raised by 0.3. Handles are
    // pushed in the same order, so star_fx runs from star_1 to star_3.
    star.transform().local_position = {(static_cast<float>(i) - 1) * 1.3f, i == 1 ? 0.3f : 0.0f, 0};
    star.add<MeshRenderer>(star_mesh, std::vector{glowing("star", rgb(255, 210, 60))}).cast_shadow = false;
    controller.star_fx.push_back(star.handle());
  }
  controller.ea = 3;
  controller.delay = 0.6f;

  auto& effects = sign.add<showroom::VfxController>();
  effects.star_reveal = &controller;
  auto burst = [](ParticleKind kind) -> Template {
    // The kind is captured by value because the returned builder outlives this call to burst; a
    // reference would dangle by the time it runs.
    return [kind](GameObject& root) {
      root.tag = "Effects";
      // Repeats the sign's position with z moved from -18.2 to -18, so moving the sign means
      // changing these numbers too.
      root.transform().local_position = {1, 3.2f, -18};
      auto& fx = root.add<ParticleEffect>(kind);
      fx.loop = true;
      fx.play_on_enable = true;
    };
  };
  // Index 0 holds an empty Template, which puts sparkle at 1 and smoke at 2.
  effects.bg_fx_prefabs = {Template{}, burst(ParticleKind::Sparkle), burst(ParticleKind::Smoke)};
  for (auto* list : {&effects.star_fx_01_prefabs, &effects.star_fx_02_prefabs, &effects.star_fx_03_prefabs,
                     &effects.star_fx_04_prefabs, &effects.star_fx_05_prefabs})
    *list = {burst(ParticleKind::Sparkle), burst(ParticleKind::Confetti)};
}

}  // namespace

void build_demo_props(Scene& scene) {
  drone(scene);
  critter(scene);
  conveyor(scene);
  pillar(scene);
  stars(scene);
}

}  // namespace mf
