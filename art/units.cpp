#include "art/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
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

// Measures a bounds-only build at design size, then builds at the size that makes the top land
// at `height`, from the same measures.
template <class Make>
Model sized(Make make, int kind, float height) {
  ModelMeasure design;
  const float top = top_of(make(kind, 1.0f, ModelDetail::bounds, &design));
  return make(kind, height / std::max(top, 0.1f), ModelDetail::full, &design);
}

float monster_target_height(int kind) { return 1.25f + 0.1f * static_cast<float>(kind - 1); }
float warrior_target_height(int kind) { return 1.45f + 0.085f * static_cast<float>(kind - 1); }

// Team marks, readable without colour: the player's army wears a plain blue ring and a square
// flag, the enemy's a darker red ring with teeth and a pointed pennant. Enemy models are also
// drawn a shade darker.
constexpr Vec4 kPlayerMark = palette::rgb(50, 130, 255);
constexpr Vec4 kEnemyMark = palette::rgb(165, 28, 34);
constexpr float kEnemyShade = 0.72f;

std::shared_ptr<Material> mark_material() {
  static const std::shared_ptr<Material> m = [] {
    auto material = make_material("team_mark", Vec4(1.0f));
    material->emissive = {0.18f, 0.18f, 0.18f, 0};
    return material;
  }();
  return m;
}

// Radius 0.5 at scale 1, lying on the ground.
std::shared_ptr<const Mesh> ring_mesh(bool enemy) {
  static const std::shared_ptr<const Mesh> meshes[2] = {
      [] {
        MeshBuilder b;
        b.color(kPlayerMark).torus({0, 0.03f, 0}, 0.5f, 0.09f, 24, 4);
        return b.build();
      }(),
      [] {
        MeshBuilder b;
        b.color(kEnemyMark).torus({0, 0.03f, 0}, 0.5f, 0.09f, 24, 4);
        constexpr int kTeeth = 8;
        for (int i = 0; i < kTeeth; ++i) {
          const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / kTeeth;
          const Vec3 out{std::sin(a), 0, std::cos(a)};
          b.spike(out * 0.54f + Vec3(0, 0.03f, 0), out * 0.76f + Vec3(0, 0.03f, 0), 0.08f, 4);
        }
        return b.build();
      }()};
  return meshes[enemy ? 1 : 0];
}

// A pole 1 unit high with its flag at the top, flying towards -x and -z so that it faces both the
// camera behind the board and the one at the side of the field. Both faces are drawn.
std::shared_ptr<const Mesh> banner_mesh(bool enemy) {
  auto make = [](bool pennant) {
    MeshBuilder b;
    b.color(palette::kWoodDark).cylinder({0, 0, 0}, 0.025f, 0.02f, 1.0f, 5);
    b.color(pennant ? kEnemyMark : kPlayerMark);
    const Vec3 out = Vec3(-0.7071f, 0, -0.7071f) * 0.55f;
    const Vec3 top{0, 1.0f, 0}, low{0, 0.6f, 0};
    if (pennant) {
      const Vec3 tip = out * 1.2f + Vec3(0, 0.8f, 0);
      b.triangle(top, low, tip).triangle(top, tip, low);
    } else {
      b.quad(top, low, low + out, top + out).quad(top, top + out, low + out, low);
    }
    return b.build();
  };
  static const std::shared_ptr<const Mesh> meshes[2] = {make(false), make(true)};
  return meshes[enemy ? 1 : 0];
}

// Under `root`, child "TeamMarks": "TeamRing" at the feet (of `radius`) and "TeamBanner" behind the
// left shoulder, as tall as the unit.
void add_team_marks(GameObject& root, float radius, float height, bool enemy) {
  Scene& scene = root.scene();
  GameObject& marks = scene.create("TeamMarks", &root);
  marks.layer = root.layer;
  GameObject& ring = scene.create("TeamRing", &marks);
  ring.layer = root.layer;
  ring.transform().local_scale = Vec3(radius / 0.5f, 1.0f, radius / 0.5f);
  ring.add<MeshRenderer>(ring_mesh(enemy), std::vector{mark_material()}).cast_shadow = false;
  GameObject& banner = scene.create("TeamBanner", &marks);
  banner.layer = root.layer;
  banner.transform().local_position = {-0.55f * radius, 0.0f, -0.55f * radius};
  banner.transform().local_scale = Vec3(height * 0.8f + 0.5f);
  banner.add<MeshRenderer>(banner_mesh(enemy), std::vector{mark_material()}).cast_shadow = false;
}

// The same model with every material a shade darker (the copies shared by all enemies of a kind).
Model darker(const Model& model) {
  Model out = model;
  static std::map<const Material*, std::shared_ptr<Material>> shaded;
  for (ModelPart& part : out.parts)
    for (auto& material : part.materials) {
      if (!material) continue;
      auto& copy = shaded[material.get()];
      if (!copy) {
        copy = std::make_shared<Material>(*material);
        copy->name += "_enemy";
        copy->color = palette::darker(copy->color, kEnemyShade);
        copy->emissive = palette::darker(copy->emissive, kEnemyShade);
      }
      material = copy;
    }
  return out;
}

float monster_mark_radius(int kind) { return 0.45f + 0.03f * static_cast<float>(std::clamp(kind, 1, kMonsterKinds)); }
float warrior_mark_radius(int kind) { return 0.4f + 0.02f * static_cast<float>(std::clamp(kind, 1, kWarriorKinds)); }

// One value per kind, made on first use; `kind` is clamped to 1..N.
template <class T, std::size_t N, class Make>
const T& per_kind(std::array<std::optional<T>, N>& cache, int kind, Make make) {
  kind = std::clamp(kind, 1, static_cast<int>(N));
  auto& slot = cache[static_cast<std::size_t>(kind - 1)];
  if (!slot) slot = make(kind);
  return *slot;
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
  return per_kind(cache, kind, [](int k) { return sized(make_monster, k, monster_target_height(k)); });
}

const Model& warrior_model(int kind) {
  static std::array<std::optional<Model>, kWarriorKinds> cache;
  return per_kind(cache, kind, [](int k) { return sized(make_warrior, k, warrior_target_height(k)); });
}

float monster_height(int kind) {
  static std::array<std::optional<float>, kMonsterKinds> cache;
  return per_kind(cache, kind, [](int k) { return top_of(monster_model(k)); });
}

float warrior_height(int kind) {
  static std::array<std::optional<float>, kWarriorKinds> cache;
  return per_kind(cache, kind, [](int k) { return top_of(warrior_model(k)); });
}

namespace {

const Model& enemy_monster_model(int kind) {
  static std::array<std::optional<Model>, kMonsterKinds> cache;
  return per_kind(cache, kind, [](int k) { return darker(monster_model(k)); });
}

const Model& enemy_warrior_model(int kind) {
  static std::array<std::optional<Model>, kWarriorKinds> cache;
  return per_kind(cache, kind, [](int k) { return darker(warrior_model(k)); });
}

}  // namespace

void build_monster(GameObject& root, int kind, bool enemy) {
  build_monster_parts(build_monster_top(root, kind, enemy), kind, enemy);
}

void build_warrior(GameObject& root, int kind, bool enemy) {
  build_warrior_parts(build_warrior_top(root, kind, enemy), kind, enemy);
}

GameObject& build_monster_top(GameObject& root, int kind, bool enemy) {
  GameObject& top = (enemy ? enemy_monster_model(kind) : monster_model(kind)).instantiate_top(root);
  add_team_marks(root, monster_mark_radius(kind), monster_height(kind), enemy);
  return top;
}

GameObject& build_warrior_top(GameObject& root, int kind, bool enemy) {
  GameObject& top = (enemy ? enemy_warrior_model(kind) : warrior_model(kind)).instantiate_top(root);
  add_team_marks(root, warrior_mark_radius(kind), warrior_height(kind), enemy);
  return top;
}

void build_monster_parts(GameObject& top, int kind, bool enemy) {
  (enemy ? enemy_monster_model(kind) : monster_model(kind)).instantiate_below(top);
}

void build_warrior_parts(GameObject& top, int kind, bool enemy) {
  (enemy ? enemy_warrior_model(kind) : warrior_model(kind)).instantiate_below(top);
}

GameObject* warrior_hand_arrow(GameObject& root) { return root.find_child(joint::kHandArrow); }

}  // namespace mf::art
