/*
 * Builds the board's plate, the arena's border, the cell highlights and the particle effects as
 * components on objects the caller passes in. Plate and border geometry goes through the shared
 * mesh cache as deferred meshes, while the highlight keeps its own static mesh and material.
 * Colours are baked into the vertices, so one material can serve a mesh of many colours. The
 * builders that return a reference leave it to the caller to show, play or tune the component.
 */
#include "art/board.h"

#include <cmath>

#include "art/mesh_builder.h"
#include "art/mesh_cache.h"
#include "art/palette.h"
#include "art/rig.h"

namespace mf::art {
namespace {

// The white base leaves the colours baked into the mesh unchanged. Each call makes a new material,
// so changing one object's gloss does not touch another's.
std::shared_ptr<Material> vertex_coloured(std::string name, float gloss = 0.15f) {
  auto m = make_material(std::move(name), palette::kWhite);
  m->set_float("_Glossiness", gloss);
  m->set_float("_Rim", 0.1f);
  return m;
}

}  // namespace

// The mesh is kept for the last size asked for, so a board of equal cells builds it once. Another
// size replaces it here, while renderers already made keep the old one through their shared
// pointer.
MeshRenderer& build_cell(GameObject& root, float size) {
  static std::shared_ptr<const Mesh> mesh;
  static float built_for = -1.0f;
  if (!mesh || built_for != size) {
    MeshBuilder b;
    const float h = size * 0.5f, band = size * 0.11f;
    // A glowing frame a little inside the tile's edge, and a soft fill between.
    b.color({1, 1, 1, 1});
    b.box({0, 0.1f, h - band * 0.5f}, {size, 0.06f, band}, 0.3f);
    b.box({0, 0.1f, -h + band * 0.5f}, {size, 0.06f, band}, 0.3f);
    // The side bars are shorter by two bands so they meet the front and back bars without
    // overlapping, which would blend twice in the corners. With size 1 the band is 0.11 and these
    // bars are 0.78 long.
    b.box({h - band * 0.5f, 0.1f, 0}, {band, 0.06f, size - 2 * band}, 0.3f);
    b.box({-h + band * 0.5f, 0.1f, 0}, {band, 0.06f, size - 2 * band}, 0.3f);
    b.color({1, 1, 1, 0.5f}).box({0, 0.085f, 0}, {size - 2 * band, 0.02f, size - 2 * band});
    mesh = b.build();
    built_for = size;
  }
  // One material serves every highlight, so a change to it shows on all cells at once.
  static const std::shared_ptr<Material> glow = [] {
    auto m = make_material("cell_highlight", {1.0f, 0.92f, 0.3f, 0.9f});
    m->transparent = true;
    m->emissive = {0.55f, 0.45f, 0.1f, 0};
    m->unlit = true;
    return m;
  }();
  auto& r = root.add<MeshRenderer>(mesh, std::vector{glow});
  r.cast_shadow = false;
  // The highlight starts hidden; the caller enables the returned renderer when the cell should
  // light up.
  r.set_enabled(false);
  return r;
}

namespace {

std::shared_ptr<const Mesh> plate_mesh(int columns, int rows, float pitch, float cell_size) {
  MeshBuilder b;
  const float width = static_cast<float>(columns) * pitch, depth = static_cast<float>(rows) * pitch;
  const float frame = 0.35f;
  // The wooden frame, its top just under the tiles; it reaches below the ground so it casts nothing.
  b.color(palette::kWoodDark).box({0, -0.05f, 0}, {width + frame * 2, 0.2f, depth + frame * 2}, 0.1f);
  b.color(palette::kWood).box({0, 0.0f, 0}, {width + frame * 1.2f, 0.14f, depth + frame * 1.2f}, 0.1f);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      // Centres the grid on the origin, with row 0 at the far +z end. Four columns at pitch 2
      // stand at x = -3, -1, 1 and 3; three rows stand at z = 2, 0 and -2.
      const Vec3 c{(static_cast<float>(column) - (columns - 1) * 0.5f) * pitch, 0.0f,
                   ((rows - 1) * 0.5f - static_cast<float>(row)) * pitch};
      const bool dark = (row + column) % 2 == 0;
      const Vec4 top = dark ? palette::kTileDark : palette::kTileLight;
      // Three stacked boxes make a stepped tile: their tops are at 0.11, 0.12 and 0.125, so each
      // smaller, lighter layer shows above the one below instead of flickering in the same plane.
      b.color(palette::darker(top, 0.8f)).box(c + Vec3(0, 0.06f, 0), {cell_size, 0.1f, cell_size}, 0.12f);
      b.color(top).box(c + Vec3(0, 0.1f, 0), {cell_size * 0.9f, 0.04f, cell_size * 0.9f}, 0.2f);
      b.color(palette::lighter(top, 0.25f)).box(c + Vec3(0, 0.115f, 0), {cell_size * 0.7f, 0.02f, cell_size * 0.7f}, 0.3f);
    }
  return b.build();
}

std::shared_ptr<const Mesh> arena_mesh(Vec2 size) {
  MeshBuilder b;
  const float hx = size.x * 0.5f, hz = size.y * 0.5f;
  // Posts along the long sides with a rail between them.
  for (float side : {-1.0f, 1.0f}) {
    // Rounding down keeps the posts at least 2.6 apart, and the loop places one more than this
    // number so both ends get a post. A length of 12 gives 4 gaps of 3 and 5 posts.
    const int posts = static_cast<int>(size.y / 2.6f);
    for (int i = 0; i <= posts; ++i) {
      const float z = -hz + size.y * static_cast<float>(i) / static_cast<float>(posts);
      b.color(palette::kWood).box({side * hx, 0.35f, z}, {0.22f, 0.8f, 0.22f}, 0.2f);
      b.color(palette::kWoodDark).spike({side * hx, 0.75f, z}, {side * hx, 0.95f, z}, 0.14f, 4);
    }
    b.color(palette::kWood).box({side * hx, 0.5f, 0}, {0.1f, 0.12f, size.y}, 0.2f);
    b.color(palette::kWood).box({side * hx, 0.22f, 0}, {0.1f, 0.1f, size.y}, 0.2f);
  }
  // Corner flags: the player's end blue, the enemy's red.
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      const Vec3 base{sx * hx, 0, sz * hz};
      const Vec4 cloth = sz < 0 ? palette::rgb(60, 130, 255) : palette::rgb(240, 60, 60);
      b.color(palette::kSilver).cylinder(base, 0.06f, 0.05f, 2.2f, 6);
      b.color(palette::kGold).sphere(base + Vec3(0, 2.25f, 0), Vec3(0.1f), 0);
      b.color(cloth);
      // The tip is offset by -sx, so both flags of an end point inward over the arena.
      const Vec3 a = base + Vec3(0, 2.1f, 0), c = base + Vec3(0, 1.4f, 0), d = base + Vec3(-sx * 0.9f, 1.75f, 0.1f);
      b.triangle(a, c, d);
      // The same triangle with the opposite winding, so the cloth shows from both sides.
      b.triangle(a, d, c);
    }
  return b.build();
}

}  // namespace

MeshRenderer& build_board_plate(GameObject& root, int columns, int rows, float pitch, float cell_size) {
  // Made when first drawn, as the arena's border below: a headless run never needs them.
  auto mesh = cached_mesh(MeshKey("board plate").add(columns).add(rows).add(pitch).add(cell_size), [&] {
    // Captures by value because this runs at the first draw, after the function's arguments are
    // gone.
    return Mesh::deferred([=](Mesh& out) { out = *plate_mesh(columns, rows, pitch, cell_size); });
  });
  auto& r = root.add<MeshRenderer>(mesh, std::vector{vertex_coloured("board", 0.3f)});
  r.cast_shadow = false;
  return r;
}

void build_arena(GameObject& root, Vec2 size) {
  auto mesh = cached_mesh(MeshKey("arena border").add(size), [&] {
    return Mesh::deferred([=](Mesh& out) { out = *arena_mesh(size); });
  });
  auto& r = root.add<MeshRenderer>(mesh, std::vector{vertex_coloured("arena")});
  r.cast_shadow = false;
}

// Fields not set in these effect builders keep the component's own defaults.
ParticleEffect& add_cell_landing_effect(GameObject& object) {
  auto& e = object.add<ParticleEffect>(ParticleKind::Sparkle);
  e.count = 28, e.radius = 0.8f, e.speed = 2.4f, e.size = 0.16f;
  return e;
}

ParticleEffect& add_cell_merge_effect(GameObject& object) {
  auto& e = object.add<ParticleEffect>(ParticleKind::Sparkle);
  // Bigger than the landing burst: 60 particles against 28, starting from a tighter radius and
  // flying out nearly twice as fast.
  e.count = 60, e.radius = 0.5f, e.speed = 4.5f, e.size = 0.2f, e.lifetime = 1.2f, e.duration = 0.15f;
  e.colors = {{1.0f, 0.95f, 0.5f, 1}, {1, 1, 1, 1}, {0.6f, 0.9f, 1.0f, 1}, {1.0f, 0.6f, 0.9f, 1}};
  return e;
}

ParticleEffect& add_confetti(GameObject& object) {
  auto& e = object.add<ParticleEffect>(ParticleKind::Confetti);
  e.count = 140, e.radius = 3.0f, e.size = 0.16f;
  return e;
}

ParticleEffect& add_hit_sparks(GameObject& object) {
  auto& e = object.add<ParticleEffect>(ParticleKind::Sparks);
  e.count = 16, e.size = 0.07f;
  return e;
}

ParticleEffect& add_impact(GameObject& object) {
  auto& e = object.add<ParticleEffect>(ParticleKind::Impact);
  e.size = 0.09f;
  return e;
}

ParticleEffect& add_smoke(GameObject& object) { return object.add<ParticleEffect>(ParticleKind::Smoke); }

}  // namespace mf::art
