#include "art/units.h"

#include <algorithm>
#include <array>
#include <optional>

#include "art/mesh_builder.h"
#include "art/palette.h"
#include "platform/scene.h"
#include "art/unit_models.h"

namespace mf::art {
namespace {

// Height of a model's top above its root, from the parts' bounds.
float top_of(const Model& m) {
  float top = 0.0f;
  for (std::size_t i = 0; i < m.parts.size(); ++i) {
    const ModelPart& p = m.parts[i];
    if (!p.mesh || !p.active) continue;
    const Mat4 world = m.part_matrix(static_cast<int>(i));
    const Vec3 lo = p.mesh->bounds_min, hi = p.mesh->bounds_max;
    for (int c = 0; c < 8; ++c) {
      const Vec3 corner{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
      top = std::max(top, Vec3(world * Vec4(corner, 1.0f)).y);
    }
  }
  return top;
}

// Builds once at design size to measure, then at the size that makes the top land at `height`.
template <class Make>
Model sized(Make make, int kind, float height) {
  const float design = top_of(make(kind, 1.0f));
  return make(kind, height / std::max(design, 0.1f));
}

float monster_target_height(int kind) { return 1.25f + 0.1f * static_cast<float>(kind - 1); }
float warrior_target_height(int kind) { return 1.45f + 0.085f * static_cast<float>(kind - 1); }

// The enemy's mark: a red ring at the unit's feet, so the armies read apart in the melee.
std::shared_ptr<const Mesh> enemy_ring_mesh() {
  static const std::shared_ptr<const Mesh> mesh = [] {
    MeshBuilder b;
    b.color(palette::kWhite).torus({0, 0.03f, 0}, 0.5f, 0.05f, 20, 4);
    return b.build();
  }();
  return mesh;
}

void add_enemy_ring(GameObject& root, float radius) {
  static const std::shared_ptr<Material> red = [] {
    auto m = make_material("enemy_ring", palette::rgb(240, 60, 60));
    m->emissive = {0.35f, 0.05f, 0.05f, 0};
    return m;
  }();
  GameObject& ring = root.scene().create("EnemyRing", &root);
  ring.layer = root.layer;
  ring.transform().local_scale = Vec3(radius / 0.5f, 1.0f, radius / 0.5f);
  ring.add<MeshRenderer>(enemy_ring_mesh(), std::vector{red}).cast_shadow = false;
}

}  // namespace

int find_part(const Model& model, const char* path) {
  for (std::size_t i = 0; i < model.parts.size(); ++i) {
    std::string full = model.parts[i].name;
    for (int p = model.parts[i].parent; p >= 0; p = model.parts[static_cast<std::size_t>(p)].parent)
      full = model.parts[static_cast<std::size_t>(p)].name + "/" + full;
    if (full == path) return static_cast<int>(i);
  }
  return -1;
}

const Model& monster_model(int kind) {
  static std::array<std::optional<Model>, kMonsterKinds> cache;
  kind = std::clamp(kind, 1, kMonsterKinds);
  auto& slot = cache[static_cast<std::size_t>(kind - 1)];
  if (!slot) slot = sized(make_monster, kind, monster_target_height(kind));
  return *slot;
}

const Model& warrior_model(int kind) {
  static std::array<std::optional<Model>, kWarriorKinds> cache;
  kind = std::clamp(kind, 1, kWarriorKinds);
  auto& slot = cache[static_cast<std::size_t>(kind - 1)];
  if (!slot) slot = sized(make_warrior, kind, warrior_target_height(kind));
  return *slot;
}

float monster_height(int kind) {
  static std::array<std::optional<float>, kMonsterKinds> cache;
  auto& slot = cache[static_cast<std::size_t>(std::clamp(kind, 1, kMonsterKinds) - 1)];
  if (!slot) slot = top_of(monster_model(kind));
  return *slot;
}

float warrior_height(int kind) {
  static std::array<std::optional<float>, kWarriorKinds> cache;
  auto& slot = cache[static_cast<std::size_t>(std::clamp(kind, 1, kWarriorKinds) - 1)];
  if (!slot) slot = top_of(warrior_model(kind));
  return *slot;
}

void build_monster(GameObject& root, int kind, bool enemy) {
  monster_model(kind).instantiate(root);
  if (enemy) add_enemy_ring(root, 0.45f + 0.03f * static_cast<float>(std::clamp(kind, 1, kMonsterKinds)));
}

void build_warrior(GameObject& root, int kind, bool enemy) {
  warrior_model(kind).instantiate(root);
  if (enemy) add_enemy_ring(root, 0.4f + 0.02f * static_cast<float>(std::clamp(kind, 1, kWarriorKinds)));
}

GameObject* warrior_hand_arrow(GameObject& root) { return root.find_child(joint::kHandArrow); }

}  // namespace mf::art
