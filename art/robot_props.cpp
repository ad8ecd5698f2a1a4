/*
 * Builds prop meshes from simple solids and attaches them, with their materials, to scene objects.
 * The build functions work on the object at once, while the template functions return a callable
 * that fills a root when run and schedules its removal. Mesh slots pair with materials by
 * position, so next_slot calls and material lists must change together.
 */
#include "art/robot_props.h"

#include <cmath>

#include "art/mesh_builder.h"
#include "art/palette.h"
#include "art/robot_materials.h"

namespace mf::art {

namespace {

// The base colour takes its alpha from the separate argument, not from `colour`; below 1 the
// material becomes transparent, as for the 0.35 halo.
std::shared_ptr<Material> glow(std::string name, Vec4 colour, float alpha = 1.0f) {
  auto m = make_material(std::move(name), {colour.r, colour.g, colour.b, alpha});
  m->unlit = true;
  m->emissive = colour;
  m->transparent = alpha < 1.0f;
  return m;
}

MeshRenderer& dress(GameObject& o, std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> materials,
                    bool shadow = false) {
  auto& r = o.add<MeshRenderer>(std::move(mesh), std::move(materials));
  r.cast_shadow = shadow;
  return r;
}

// Undoes the 0.39 in the scale rule: a target 5 units away gets z scale 1.95, and 1.95 x 2.564 is
// 5 again.
constexpr float kBeamLength = 1.0f / 0.39f;

}  // namespace

void build_swatch_drum(GameObject& drum, const std::vector<std::shared_ptr<Material>>& materials, float length,
                       float radius) {
  MeshBuilder b;
  // Side of a regular octagon whose faces lie `radius` from the axis: about 0.133 for 0.16. Plates
  // cover nine tenths of it, leaving gaps between them.
  const float side = 2.0f * radius * std::tan(glm::radians(22.5f));
  for (int k = 0; k < 8; ++k) {
    // Face 0 looks up, face 2 along +z, face 4 down; turning by -theta about x brings the plate's
    // thin z axis onto the normal.
    float theta = glm::radians(90.0f - 45.0f * static_cast<float>(k));
    Vec3 normal{0, std::sin(theta), std::cos(theta)};
    b.place(normal * radius, glm::angleAxis(-theta, Vec3(1, 0, 0)))
        .box({0, 0, 0}, {length, side * 0.9f, 0.03f}, 0.01f)
        .reset_place();
    b.next_slot();
  }
  b.place({-length * 0.5f - 0.01f, 0, 0}, glm::angleAxis(-glm::half_pi<float>(), Vec3(0, 0, 1)))
      .cylinder({0, 0, 0}, radius * 1.02f, radius * 1.02f, length + 0.02f, 8, false)
      .reset_place();
  auto mesh = b.build();
  std::vector<std::shared_ptr<Material>> slots(materials.begin(), materials.begin() + std::min<std::size_t>(8, materials.size()));
  // Pads a short list with null pointers so that the joint material always lands at index 8, the
  // slot of the core cylinder.
  slots.resize(8);
  slots.push_back(robot_joint_material());
  dress(drum, mesh, slots);
}

Template laser_beam_template(Vec4 colour, float thickness) {
  // One unit-thick mesh serves every beam; thickness comes from the children's x and y scale,
  // length from the root's z scale.
  static std::shared_ptr<const Mesh> mesh = [] {
    MeshBuilder b;
    b.box({0, 0, kBeamLength * 0.5f}, {1, 1, kBeamLength});
    return b.build();
  }();
  return [colour, thickness](GameObject& root) {
    GameObject& core = root.scene().create("core", &root);
    core.transform().local_scale = {thickness, thickness, 1};
    dress(core, mesh, {glow("beam_core", palette::lighter(colour, 0.6f))});
    GameObject& halo = root.scene().create("halo", &root);
    halo.transform().local_scale = {thickness * 3, thickness * 3, 1};
    dress(halo, mesh, {glow("beam_halo", colour, 0.35f)});
    destroy(root, 1.0f);
  };
}

Template incoming_beam_template(Vec4 colour, bool zigzag) {
  return [colour, zigzag](GameObject& root) {
    MeshBuilder b;
    Vec3 from{-5.5f, 0.6f, 2.5f};
    const int segments = zigzag ? 9 : 1;
    Vec3 previous = from;
    for (int i = 1; i <= segments; ++i) {
      float f = static_cast<float>(i) / static_cast<float>(segments);
      Vec3 p = glm::mix(from, Vec3(0.0f), f);
      // The last point gets no offset, so the zigzag still ends exactly at the origin. Point 1
      // moves by (0.18, 0) in y and z, point 2 by (-0.18, 0.12), point 3 by (0.18, -0.12).
      if (zigzag && i < segments) p += Vec3(0, (i % 2 ? 0.18f : -0.18f), (i % 3 - 1) * 0.12f);
      Vec3 d = p - previous;
      Quat r = look_rotation(d);
      b.place((p + previous) * 0.5f, r).box({0, 0, 0}, {0.05f, 0.05f, glm::length(d)}).reset_place();
      previous = p;
    }
    dress(root, b.build(), {glow("incoming_beam", colour)});
    destroy(root, 2.0f);
  };
}

Template impact_template(Vec4 colour) {
  return [colour](GameObject& root) {
    auto& fx = root.add<ParticleEffect>(ParticleKind::Impact);
    fx.colors = {colour, palette::lighter(colour, 0.5f)};
    fx.count = 14;
    fx.size = 0.06f;
    fx.lifetime = 0.4f;
    fx.play_on_enable = true;
    // Twice the specks' lifetime, so the object outlasts the particles it shows.
    destroy(root, 0.8f);
  };
}

Template sparks_template(Vec4 colour) {
  return [colour](GameObject& root) {
    auto& fx = root.add<ParticleEffect>(ParticleKind::Sparks);
    fx.colors = {colour, {1, 0.95f, 0.6f, 1}};
    fx.count = 16;
    fx.size = 0.04f;
    fx.speed = 3.0f;
    fx.lifetime = 0.5f;
    fx.play_on_enable = true;
    destroy(root, 1.0f);
  };
}

void build_turntable(GameObject& stage) {
  MeshBuilder b;
  b.color(palette::rgb(52, 56, 70)).cylinder({0, -0.12f, 0}, 1.5f, 1.45f, 0.12f, 40, true);
  b.color(palette::rgb(80, 86, 104)).cylinder({0, -0.02f, 0}, 1.3f, 1.3f, 0.02f, 40, true);
  b.next_slot();
  b.torus({0, -0.02f, 0}, 1.42f, 0.025f, 48, 6);
  dress(stage, b.build(), {make_material("stage", {1, 1, 1, 1}), glow("stage_rim", palette::rgb(60, 220, 255))});
}

void build_showroom_backdrop(GameObject& wall) {
  MeshBuilder b;
  b.box({0, 2.5f, -3.2f}, {14, 7, 0.2f});
  // The top lies at y = -0.11, just above the turntable's underside at -0.12, so no gap shows
  // beneath the stage.
  b.box({0, -0.16f, 0}, {14, 0.1f, 8});
  auto m = make_material("showroom_wall", palette::rgb(34, 38, 56));
  m->pattern = Pattern::Grid;
  m->pattern_color = palette::rgb(46, 54, 80);
  m->pattern_scale = 1.0f;
  dress(wall, b.build(), {m});
}

void build_arena_floor(GameObject& floor, Vec2 size) {
  MeshBuilder b;
  b.box({0, -0.05f, 0}, {size.x, 0.1f, size.y});
  auto m = make_material("arena_floor", palette::rgb(70, 78, 96));
  m->pattern = Pattern::Checker;
  m->pattern_color = palette::rgb(84, 94, 116);
  m->pattern_scale = 0.5f;
  dress(floor, b.build(), {m});
}

void build_arena_wall(GameObject& wall, Vec3 size) {
  MeshBuilder b;
  b.box({0, size.y * 0.5f, 0}, size, 0.05f);
  b.next_slot();
  // Starts 0.005 below the wall's top and overhangs it by 0.01 on each side, so the two overlap
  // without a seam.
  b.box({0, size.y + 0.02f, 0}, {size.x + 0.02f, 0.05f, size.z + 0.02f});
  dress(wall, b.build(), {make_material("arena_wall", palette::rgb(96, 104, 126)), glow("arena_trim", palette::rgb(255, 90, 200))});
}

void build_pedestal(GameObject& pedestal, Vec4 trim) {
  MeshBuilder b;
  b.color(palette::rgb(60, 64, 80)).cylinder({0, 0, 0}, 0.75f, 0.65f, 0.3f, 24, true);
  b.next_slot();
  b.torus({0, 0.3f, 0}, 0.66f, 0.025f, 32, 6);
  dress(pedestal, b.build(), {make_material("pedestal", {1, 1, 1, 1}), glow("pedestal_trim", trim)}, true);
}

void build_pickup_ring(GameObject& ring, Vec4 colour) {
  MeshBuilder b;
  b.torus({0, 0, 0}, 0.45f, 0.04f, 32, 6);
  b.disc({0, -0.5f, 0}, 0.5f, 24);
  dress(ring, b.build(), {glow("pickup_ring", colour, 0.8f)});
}

}  // namespace mf::art
