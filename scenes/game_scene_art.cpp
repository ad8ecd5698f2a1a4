/*
 * Models are put together in code from boxes, spheres, cylinders and spikes, and hung on the given
 * object as a mesh renderer. A unit's kind sets its shape and size, while its side changes only
 * the material colour, so friend and enemy can share one mesh. Unit, highlight and board meshes
 * are built on first use and kept in function statics; the backdrop is built anew at each call.
 */
#include "scenes/game_scene_art.h"

#include <array>
#include <memory>

#include "art/mesh_builder.h"
#include "platform/render.h"
#include "scenes/game_scene_layout.h"

namespace mf::game_art {

namespace {

Vec4 kind_colour(int kind, bool enemy) {
  static const std::array<Vec4, 10> palette = {{
      {0.55f, 0.8f, 0.35f, 1}, {0.3f, 0.7f, 0.85f, 1}, {0.95f, 0.75f, 0.25f, 1}, {0.7f, 0.45f, 0.9f, 1},
      {0.95f, 0.5f, 0.3f, 1}, {0.35f, 0.85f, 0.7f, 1}, {0.9f, 0.35f, 0.55f, 1}, {0.5f, 0.55f, 0.95f, 1},
      {0.85f, 0.85f, 0.85f, 1}, {1.0f, 0.85f, 0.1f, 1},
  }};
  // Kinds count from 1, and kind 11 would take the first colour again. An enemy's colour moves 55%
  // of the way to red: kind 1 goes from 0.55 to about 0.72 in its red channel.
  Vec4 c = palette[static_cast<std::size_t>((kind - 1) % 10)];
  return enemy ? Vec4(glm::mix(Vec3(c), Vec3(0.85f, 0.15f, 0.15f), 0.55f), 1.0f) : c;
}

std::shared_ptr<const Mesh> monster_mesh(int kind) {
  // Every measure below is multiplied by `s`, so the whole body grows evenly, from 0.6 at kind 1
  // to 1.05 at kind 10.
  float s = 0.55f + 0.05f * static_cast<float>(kind);
  art::MeshBuilder b;
  b.box({0, 0.45f * s, 0}, {0.8f * s, 0.9f * s, 1.0f * s}, 0.15f);
  b.sphere({0, 1.05f * s, 0.25f * s}, {0.35f * s, 0.3f * s, 0.35f * s});
  b.color({0.15f, 0.15f, 0.15f, 1}).sphere({0.13f * s, 1.12f * s, 0.55f * s}, Vec3(0.06f * s));
  b.sphere({-0.13f * s, 1.12f * s, 0.55f * s}, Vec3(0.06f * s));
  // One more spike for every second kind: one for kinds 1 and 2, five for 9 and 10. Each stands a
  // little higher and further forward than the one before.
  for (int i = 0; i < (kind + 1) / 2; ++i)
    b.color({0.95f, 0.95f, 0.9f, 1}).spike({0, (0.9f + 0.02f * i) * s, (-0.35f + 0.15f * i) * s},
                                           {0, (1.25f + 0.02f * i) * s, (-0.4f + 0.15f * i) * s}, 0.07f * s);
  return b.build();
}

std::shared_ptr<const Mesh> warrior_mesh(int kind) {
  float s = 0.6f + 0.045f * static_cast<float>(kind);
  art::MeshBuilder b;
  b.cylinder({0, 0, 0}, 0.3f * s, 0.22f * s, 1.0f * s, 8);
  b.sphere({0, 1.2f * s, 0}, Vec3(0.22f * s));
  b.color({0.45f, 0.3f, 0.15f, 1}).torus({0.35f * s, 0.7f * s, 0.1f * s}, 0.3f * s, 0.03f * s, 10, 4);
  // From kind 5 up, a yellow piece on top of the head sets the stronger-numbered warriors apart.
  if (kind >= 5) b.color({0.95f, 0.85f, 0.2f, 1}).cylinder({0, 1.38f * s, 0}, 0.18f * s, 0.05f * s, 0.25f * s, 6);
  return b.build();
}

template <class Build>
const std::shared_ptr<const Mesh>& cached(std::array<std::shared_ptr<const Mesh>, 10>& cache, int kind, Build build) {
  // Kinds must be 1 to 10 here: unlike the palette lookup, this index does not wrap. The returned
  // reference stays valid because the callers' arrays are static.
  auto& slot = cache[static_cast<std::size_t>(kind - 1)];
  if (!slot) slot = build(kind);
  return slot;
}

}  // namespace

void dress_monster(GameObject& model, int kind, bool enemy) {
  // Monsters and warriors each keep their own array, as the same kind number means a different
  // mesh in each.
  static std::array<std::shared_ptr<const Mesh>, 10> meshes;
  model.add<MeshRenderer>(cached(meshes, kind, monster_mesh),
                          std::vector{make_material("monster", kind_colour(kind, enemy))});
}

void dress_warrior(GameObject& model, int kind, bool enemy) {
  static std::array<std::shared_ptr<const Mesh>, 10> meshes;
  model.add<MeshRenderer>(cached(meshes, kind, warrior_mesh),
                          std::vector{make_material("warrior", kind_colour(kind, enemy))});
}

MeshRenderer& add_cell_highlight(GameObject& cell) {
  // The lambda runs at the first call only, and every highlighted cell then shares the mesh.
  static std::shared_ptr<const Mesh> mesh = [] {
    art::MeshBuilder b;
    float half = game_layout::kCellSize * 0.5f;
    b.box({0, 0.06f, 0}, {game_layout::kCellSize, 0.04f, game_layout::kCellSize}, 0.1f);
    // The white inner square is 80% of the cell wide (half x 1.6) and rests on the slab below it,
    // whose top is at 0.08.
    b.color({1, 1, 1, 1}).box({0, 0.09f, 0}, {half * 1.6f, 0.02f, half * 1.6f});
    return b.build();
  }();
  auto material = make_material("cell_highlight", {1.0f, 0.9f, 0.35f, 0.75f});
  material->transparent = true;
  material->emissive = {0.4f, 0.35f, 0.1f, 0};
  auto& renderer = cell.add<MeshRenderer>(mesh, std::vector{material});
  renderer.cast_shadow = false;
  return renderer;
}

MeshRenderer& add_board_plate(GameObject& plate) {
  static std::shared_ptr<const Mesh> mesh = [] {
    art::MeshBuilder b;
    for (int n = 0; n < game_layout::kCells; ++n) {
      Vec3 p = game_layout::cell_position(n);
      // Row plus column decides the shade, so neighbours differ across row ends too: cell 0 is
      // dark, and the first cell of the second row is light whatever the column count.
      bool dark = ((n / game_layout::kColumns) + (n % game_layout::kColumns)) % 2 == 0;
      b.color(dark ? Vec4(0.32f, 0.42f, 0.55f, 1) : Vec4(0.4f, 0.52f, 0.66f, 1))
          .box({p.x, 0.03f, p.z}, {game_layout::kCellSize, 0.06f, game_layout::kCellSize}, 0.08f);
    }
    return b.build();
  }();
  // The material is plain white because the two shades are already in the mesh, which holds all
  // the cells as one object.
  auto& renderer = plate.add<MeshRenderer>(mesh, std::vector{make_material("board", {1, 1, 1, 1})});
  renderer.cast_shadow = false;
  return renderer;
}

void dress_backdrop(GameObject& backdrop, int theme) {
  static const std::array<Vec4, 3> grounds = {{{0.45f, 0.7f, 0.35f, 1}, {0.85f, 0.75f, 0.5f, 1}, {0.75f, 0.85f, 0.95f, 1}}};
  art::MeshBuilder b;
  // The slab's top lies at height 0, where the board's tiles begin.
  b.color(grounds[static_cast<std::size_t>(theme % 3)]).box({0, -0.05f, 8}, {40, 0.1f, 60});
  for (int i = 0; i < 8; ++i) {
    // Props alternate left and right, 10 to 12 units out, and step 4 units further in z each time:
    // number 0 stands at x -10, z -4, number 1 at x 11, z 0.
    float x = (i % 2 ? 1.0f : -1.0f) * (10.0f + (i % 3));
    float z = -4.0f + i * 4.0f;
    if (theme == 0) b.color({0.2f, 0.5f, 0.25f, 1}).cylinder({x, 0, z}, 1.2f, 0.0f, 3.5f, 7);
    else if (theme == 1) b.color({0.7f, 0.55f, 0.35f, 1}).box({x, 0.8f, z}, {1.6f, 1.6f + (i % 3), 1.6f}, 0.2f);
    else b.color({0.95f, 0.97f, 1.0f, 1}).sphere({x, 0.6f, z}, {1.4f, 1.0f, 1.4f});
  }
  auto& renderer = backdrop.add<MeshRenderer>(b.build(), std::vector{make_material("backdrop", {1, 1, 1, 1})});
  renderer.cast_shadow = false;
}

void dress_ground(GameObject&) {}

}  // namespace mf::game_art
