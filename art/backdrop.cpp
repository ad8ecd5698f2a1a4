// The three worlds around the arena. Scenery is scattered by a fixed hash so every load of a
// theme looks the same, and it never touches the game's random generator.
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "art/board.h"
#include "art/mesh_builder.h"
#include "art/mesh_cache.h"
#include "art/palette.h"
#include "platform/camera.h"
#include "platform/scene.h"

namespace mf::art {
namespace {

using palette::rgb;

struct Hash {
  std::uint32_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xffffff) / 16777216.0f;
  }
  float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

struct Theme {
  Vec4 ground, ground_dark, field, field_stripe, sky;
  Vec4 ambient, sun;
  float sun_intensity;
};

const Theme& theme_of(int theme) {
  static const std::array<Theme, 3> themes = {{
      {rgb(96, 170, 72), rgb(82, 150, 62), rgb(122, 190, 84), rgb(110, 178, 76), rgb(150, 215, 255),
       {0.5f, 0.54f, 0.62f, 1}, {1.0f, 0.95f, 0.85f, 1}, 0.62f},
      {rgb(222, 178, 110), rgb(204, 150, 88), rgb(236, 202, 138), rgb(226, 190, 124), rgb(255, 214, 160),
       {0.55f, 0.5f, 0.48f, 1}, {1.0f, 0.9f, 0.75f, 1}, 0.6f},
      {rgb(222, 234, 248), rgb(196, 214, 238), rgb(206, 224, 246), rgb(192, 212, 240), rgb(190, 215, 245),
       {0.5f, 0.54f, 0.64f, 1}, {0.95f, 0.96f, 1.0f, 1}, 0.55f},
  }};

  return themes[static_cast<std::size_t>(std::clamp(theme, 0, 2))];
}

void round_tree(MeshBuilder& b, Vec3 p, float s, Hash& h) {
  b.color(palette::kWoodDark).cylinder(p, 0.22f * s, 0.16f * s, 1.3f * s, 6);
  const Vec4 leaf = h.next() < 0.5f ? rgb(70, 170, 70) : rgb(95, 190, 75);
  b.color(leaf).sphere(p + Vec3(0, 1.8f * s, 0), Vec3(1.0f * s), 1);
  b.color(palette::lighter(leaf, 0.15f)).sphere(p + Vec3(0.35f * s, 2.4f * s, -0.2f * s), Vec3(0.6f * s), 1);
  if (h.next() < 0.4f)
    for (int i = 0; i < 3; ++i) {
      const float a = h.range(0, 6.28f);
      b.color(rgb(240, 60, 60)).sphere(p + Vec3(std::cos(a) * 0.9f * s, 1.7f * s + h.range(-0.3f, 0.4f) * s, std::sin(a) * 0.9f * s),
                                        Vec3(0.13f * s), 0);
    }
}

void bush(MeshBuilder& b, Vec3 p, float s, Vec4 colour) {
  b.color(colour).sphere(p + Vec3(0, 0.3f * s, 0), {0.6f * s, 0.45f * s, 0.6f * s}, 1);
  b.color(palette::lighter(colour, 0.1f)).sphere(p + Vec3(0.4f * s, 0.25f * s, 0.1f * s), Vec3(0.35f * s), 1);
}

void rock(MeshBuilder& b, Vec3 p, float s, Vec4 colour) {
  b.color(colour).sphere(p + Vec3(0, 0.2f * s, 0), {0.7f * s, 0.5f * s, 0.6f * s}, 0);
  b.color(palette::lighter(colour, 0.12f)).sphere(p + Vec3(0.45f * s, 0.12f * s, 0.2f * s), {0.35f * s, 0.3f * s, 0.3f * s}, 0);
}

void flower(MeshBuilder& b, Vec3 p, Hash& h) {
  static const Vec4 petals[] = {rgb(255, 240, 90), rgb(255, 120, 160), rgb(255, 255, 255), rgb(170, 130, 255)};
  b.color(petals[static_cast<int>(h.next() * 4) % 4]).sphere(p + Vec3(0, 0.12f, 0), {0.16f, 0.05f, 0.16f}, 0);
  b.color(palette::kGold).sphere(p + Vec3(0, 0.15f, 0), Vec3(0.06f), 0);
}

void cactus(MeshBuilder& b, Vec3 p, float s) {
  const Vec4 green = rgb(80, 170, 90);
  b.color(green).cylinder(p, 0.3f * s, 0.28f * s, 2.2f * s, 8);
  b.color(green).sphere(p + Vec3(0, 2.2f * s, 0), {0.28f * s, 0.2f * s, 0.28f * s}, 1);
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 elbow = p + Vec3(side * 0.65f * s, (1.0f + 0.3f * side) * s, 0);
    b.color(green).box(p + Vec3(side * 0.4f * s, (1.0f + 0.3f * side) * s, 0), {0.5f * s, 0.3f * s, 0.3f * s}, 0.3f);
    b.color(green).cylinder(elbow, 0.15f * s, 0.14f * s, 0.7f * s, 6);
    b.color(rgb(255, 120, 170)).sphere(elbow + Vec3(0, 0.75f * s, 0), Vec3(0.1f * s), 0);
  }
}

void mesa(MeshBuilder& b, Vec3 p, float s) {
  b.color(rgb(205, 120, 80)).cylinder(p, 2.6f * s, 2.2f * s, 1.6f * s, 7);
  b.color(rgb(225, 145, 95)).cylinder(p + Vec3(0, 1.6f * s, 0), 2.2f * s, 1.9f * s, 1.2f * s, 7);
  b.color(rgb(240, 175, 115)).cylinder(p + Vec3(0, 2.8f * s, 0), 1.9f * s, 1.85f * s, 0.2f * s, 7);
}

void pine(MeshBuilder& b, Vec3 p, float s) {
  b.color(palette::kWoodDark).cylinder(p, 0.2f * s, 0.16f * s, 0.8f * s, 5);
  for (int i = 0; i < 3; ++i) {
    const float y = (0.6f + 0.75f * static_cast<float>(i)) * s, r = (1.1f - 0.28f * static_cast<float>(i)) * s;
    b.color(rgb(40, 120, 90)).cylinder(p + Vec3(0, y, 0), r, 0.0f, 1.2f * s, 7);
    b.color(palette::kSnow).cylinder(p + Vec3(0, y + 0.75f * s, 0), r * 0.42f, 0.0f, 0.46f * s, 7);
  }
}

void snowman(MeshBuilder& b, Vec3 p) {
  b.color(palette::kSnow).sphere(p + Vec3(0, 0.5f, 0), Vec3(0.55f), 1, true);
  b.color(palette::kSnow).sphere(p + Vec3(0, 1.2f, 0), Vec3(0.38f), 1, true);
  b.color(rgb(255, 140, 40)).spike(p + Vec3(0, 1.22f, -0.35f), p + Vec3(0, 1.2f, -0.7f), 0.06f, 5);
  b.color(palette::kPupil).cylinder(p + Vec3(0, 1.5f, 0), 0.3f, 0.3f, 0.05f, 8);
  b.color(palette::kPupil).cylinder(p + Vec3(0, 1.55f, 0), 0.2f, 0.2f, 0.3f, 8);
}

void crystal(MeshBuilder& b, Vec3 p, float s) {
  b.color(palette::kIce).spike(p, p + Vec3(0.1f * s, 1.4f * s, 0), 0.3f * s, 5);
  b.color(palette::lighter(palette::kIce, 0.3f)).spike(p + Vec3(0.3f * s, 0, 0.1f * s), p + Vec3(0.6f * s, 0.8f * s, 0.1f * s), 0.2f * s, 5);
}

// Places `count` things on the ground outside the arena (and clear of the board in front of it).
// Tall things also keep out of the ground between the camera and the arena: there they would
// stand in front of the board and the buttons at the bottom of the screen.
enum class Height { Low, Tall };

template <class Place>
void scatter(Hash& h, int count, Vec3 centre, Vec2 arena, float margin, Height height, Place place) {
  for (int placed = 0, tries = 0; placed < count && tries < count * 20; ++tries) {
    const Vec3 p{h.range(-26.0f, 26.0f), 0, h.range(-16.0f, 48.0f)};
    const bool in_x = std::abs(p.x - centre.x) < arena.x * 0.5f + margin;
    const bool in_z = std::abs(p.z - centre.z) < arena.y * 0.5f + margin;
    if (in_x && in_z) continue;
    const bool before_arena = p.z < centre.z - arena.y * 0.5f && std::abs(p.x - centre.x) < arena.x * 0.5f + 6.0f;
    if (height == Height::Tall && before_arena) continue;
    place(p);
    ++placed;
  }
}

// Scenery in pieces of one patch of ground each, so the renderer skips the pieces off screen.
// With `marking`, nothing is drawn: build() then gives one empty mesh per patch that has anything.
class Patches {
 public:
  static constexpr float kSize = 13.0f;
  explicit Patches(bool marking) : marking_(marking) {}
  MeshBuilder& at(Vec3 p) {
    const int column = static_cast<int>(std::floor(p.x / kSize)), row = static_cast<int>(std::floor(p.z / kSize));
    auto [it, added] = builders_.try_emplace({column, row});
    if (added && marking_) it->second.mark_only();
    return it->second;
  }
  Meshes build() {
    Meshes meshes;
    for (auto& [cell, builder] : builders_)
      if (!builder.empty()) meshes.push_back(builder.build());
    return meshes;
  }

 private:
  bool marking_;
  std::map<std::pair<int, int>, MeshBuilder> builders_;
};

Meshes build_scenery(int theme, Vec3 centre, Vec2 arena, bool marking = false) {
  Hash h{0x9e3779b9u * static_cast<std::uint32_t>(theme + 1)};
  Patches s(marking);
  switch (std::clamp(theme, 0, 2)) {
    case 0:
      scatter(h, 46, centre, arena, 1.5f, Height::Tall, [&](Vec3 p) { round_tree(s.at(p), p, h.range(0.9f, 1.5f), h); });
      scatter(h, 30, centre, arena, 0.8f, Height::Low, [&](Vec3 p) { bush(s.at(p), p, h.range(0.7f, 1.2f), rgb(80, 175, 70)); });
      scatter(h, 14, centre, arena, 0.8f, Height::Low, [&](Vec3 p) { rock(s.at(p), p, h.range(0.6f, 1.2f), palette::kStone); });
      scatter(h, 80, centre, arena, 0.4f, Height::Low, [&](Vec3 p) { flower(s.at(p), p, h); });
      break;
    case 1:
      scatter(h, 10, centre, arena, 6.0f, Height::Tall, [&](Vec3 p) { mesa(s.at(p), p, h.range(0.9f, 1.6f)); });
      scatter(h, 34, centre, arena, 1.2f, Height::Tall, [&](Vec3 p) { cactus(s.at(p), p, h.range(0.8f, 1.3f)); });
      scatter(h, 26, centre, arena, 0.8f, Height::Low, [&](Vec3 p) { rock(s.at(p), p, h.range(0.5f, 1.3f), rgb(200, 140, 100)); });
      scatter(h, 20, centre, arena, 0.8f, Height::Low, [&](Vec3 p) { bush(s.at(p), p, h.range(0.4f, 0.7f), rgb(160, 170, 80)); });
      break;
    default:
      scatter(h, 52, centre, arena, 1.5f, Height::Tall, [&](Vec3 p) { pine(s.at(p), p, h.range(1.0f, 1.7f)); });
      scatter(h, 20, centre, arena, 1.0f, Height::Tall, [&](Vec3 p) { crystal(s.at(p), p, h.range(0.7f, 1.3f)); });
      scatter(h, 18, centre, arena, 0.8f, Height::Low, [&](Vec3 p) { rock(s.at(p), p, h.range(0.6f, 1.2f), rgb(200, 212, 230)); });
      scatter(h, 4, centre, arena, 1.5f, Height::Tall, [&](Vec3 p) { snowman(s.at(p), p); });
      break;
  }
  return s.build();
}

// The scenery's patches, their data made when the first of them is drawn: the same scatter with
// nothing drawn says how many patches there are, and the first patch asked for builds them all.
Meshes deferred_scenery(int theme, Vec3 centre, Vec2 arena) {
  struct Built {
    Meshes meshes;
    std::size_t handed = 0;  // patches that took their data: then the built copies can go
  };
  const std::size_t count = build_scenery(theme, centre, arena, true).size();
  auto built = std::make_shared<Built>();
  Meshes patches;
  for (std::size_t n = 0; n < count; ++n)
    patches.push_back(Mesh::deferred([=](Mesh& out) {
      if (built->meshes.empty()) built->meshes = build_scenery(theme, centre, arena);
      if (n < built->meshes.size()) out = *built->meshes[n];
      if (++built->handed == count) built->meshes.clear();
    }));
  return patches;
}

// The shown backdrop sets the light: the game shows one of the three at random.
class BackdropLighting : public Component {
 public:
  explicit BackdropLighting(int theme) : theme_(theme) {}
  void on_enable() override {
    apply_backdrop_lighting(theme_);
    if (Camera* camera = Camera::main()) camera->background = backdrop_sky(theme_);
  }
  // The next scene starts from the default light, not from this world's fog.
  void on_disable() override { render_settings() = RenderSettings{}; }

 private:
  int theme_;
};

}  // namespace

void build_backdrop(GameObject& root, int theme, Vec3 centre, Vec2 arena) {
  const Theme& t = theme_of(theme);
  root.add<BackdropLighting>(theme);

  // The ground reaches below y = 0 so it casts no shadow; the field is the arena's floor.
  auto ground_mesh = cached_mesh(MeshKey("backdrop ground"), [] {
    MeshBuilder ground;
    ground.color(palette::kWhite).box({0, -0.1f, 16.0f}, {90, 0.2f, 110});
    return ground.build();
  });
  auto ground_material = make_material("ground", t.ground);
  ground_material->pattern = Pattern::Dots;
  // Faint tufts: enough to show the ground's scale, never a polka-dot floor.
  ground_material->pattern_color = glm::mix(t.ground, t.ground_dark, 0.45f);
  ground_material->pattern_scale = 1.4f;
  ground_material->set_float("_Glossiness", 0.0f);
  ground_material->set_float("_Rim", 0.0f);
  root.add<MeshRenderer>(ground_mesh, std::vector{ground_material}).cast_shadow = false;

  GameObject& field = root.scene().create("Field", &root);
  auto field_mesh = cached_mesh(MeshKey("backdrop field").add(centre).add(arena), [&] {
    MeshBuilder f;
    f.color(palette::kWhite).box({centre.x, -0.08f, centre.z}, {arena.x + 1.0f, 0.2f, arena.y + 1.0f}, 0.05f);
    return f.build();
  });
  auto field_material = make_material("field", t.field);
  field_material->pattern = Pattern::Stripes;
  field_material->pattern_color = t.field_stripe;
  field_material->pattern_scale = 0.4f;
  field_material->set_float("_Glossiness", 0.0f);
  field_material->set_float("_Rim", 0.0f);
  field.add<MeshRenderer>(field_mesh, std::vector{field_material}).cast_shadow = false;

  GameObject& scenery = root.scene().create("Scenery", &root);
  const Meshes patches = cached_meshes(MeshKey("backdrop scenery").add(theme).add(centre).add(arena),
                                       [&] { return deferred_scenery(theme, centre, arena); });
  auto scenery_material = make_material("scenery", palette::kWhite);
  scenery_material->set_float("_Glossiness", 0.1f);
  scenery_material->set_float("_Rim", 0.15f);
  for (std::size_t n = 0; n < patches.size(); ++n) {
    GameObject& patch = root.scene().create("Scenery " + std::to_string(n), &scenery);
    // Scenery stands outside the shadows' plane of interest: blobs under trees would only darken
    // the edges of the picture.
    patch.add<MeshRenderer>(patches[n], std::vector{scenery_material}).cast_shadow = false;
  }
}

void apply_backdrop_lighting(int theme) {
  const Theme& t = theme_of(theme);
  RenderSettings& r = render_settings();
  r.ambient_light = t.ambient;
  r.sun_color = t.sun;
  r.sun_intensity = t.sun_intensity;
  r.sun_direction = {-0.4f, -1.0f, 0.55f};
  r.fog = true;
  r.fog_color = t.sky;
  r.fog_start = 30.0f;
  r.fog_end = 85.0f;
  r.ground_height = 0.0f;
  r.shadow_strength = 0.4f;
}

Vec4 backdrop_sky(int theme) { return theme_of(theme).sky; }

}  // namespace mf::art
