// The battle-side parts of every unit model. The arena the units walk on is the ground's
// NavMeshSource (game_scene_world.cpp), baked when the scene loads.
#include "scenes/game/game_scene_battle.h"

#include <memory>
#include <string>

#include "art/mesh_builder.h"
#include "art/units.h"
#include "game/battle/camera_rotate_canvas.h"
#include "game/battle/coin_text.h"
#include "game/battle/monster.h"
#include "game/battle/warrior.h"
#include "game/battle/weapon.h"
#include "platform/animation.h"
#include "platform/handle.h"
#include "platform/navigation.h"
#include "platform/render.h"
#include "platform/text3d.h"
#include "platform/ui.h"

namespace mf {

namespace {

const Vec4 kPlayerBar{0.3f, 0.9f, 0.35f, 1.0f};
const Vec4 kEnemyBar{0.95f, 0.25f, 0.2f, 1.0f};
constexpr float kBarAboveModel = 0.35f;  // world units over the model's top

// Models built by art::build_monster / build_warrior carry a "Model" child whose joints the art
// clips animate. Other models get clips of the same states, lengths and events without tracks.
bool has_art_rig(GameObject& model) { return model.find_child("Model") != nullptr; }

AnimatorState plain_state(std::string name, float length, bool loop = true) {
  AnimatorState state;
  state.name = name;
  state.clip.name = std::move(name);
  state.clip.length = length;
  state.clip.loop = loop;
  return state;
}

std::shared_ptr<const AnimatorController> plain_controller(float hit_length, bool archer) {
  auto ctrl = std::make_shared<AnimatorController>();
  AnimatorLayer base;
  base.name = "Base";
  base.default_state = "idle";
  AnimatorState hit = plain_state("hit", hit_length);
  if (archer)
    hit.clip.events = {{0.15f * hit_length, "active_arrow"},
                       {0.6f * hit_length, "fight_arrow"},
                       {0.6f * hit_length, "Play_Sound_VFX"}};
  base.states = {plain_state("idle", 1.0f), plain_state("run", 0.6f), hit, plain_state("die", 0.8f, false),
                 plain_state("win", 0.9f)};
  ctrl->layers.push_back(std::move(base));
  return ctrl;
}

std::shared_ptr<const AnimatorController> controller_for(GameObject& model, int kind, float hit_length, bool archer) {
  if (has_art_rig(model))
    return archer ? art::warrior_controller(kind, hit_length) : art::monster_controller(kind, hit_length);
  return plain_controller(hit_length, archer);
}

// The health bar: a small world-space canvas over the model, turned to the camera, with a
// dark back and the coloured fill on it.
void add_health_bar(GameObject& model, float height, bool enemy, Handle<GameObject>& canvas_out,
                    Handle<Image>& bar_out) {
  Scene& scene = model.scene();
  GameObject& canvas_object = scene.create("canvas_parrent", &model);
  canvas_object.transform().local_position = {0.0f, height + kBarAboveModel, 0.0f};
  Canvas& canvas = canvas_object.add<Canvas>();
  canvas.render_mode = RenderMode::WorldSpace;
  canvas.size = {120.0f, 16.0f};
  canvas.world_units_per_pixel = 0.01f;
  canvas_object.add<CameraRotateCanvas>();
  Image& back = canvas_object.add<Image>();
  back.color = {0.1f, 0.1f, 0.1f, 0.8f};
  back.raycast_target = false;
  GameObject& fill = scene.create("bar_field", &canvas_object);
  fill.add<RectTransform>().stretch(2, 2, 2, 2);
  Image& bar = fill.add<Image>();
  bar.color = enemy ? kEnemyBar : kPlayerBar;
  bar.raycast_target = false;
  canvas_out = canvas_object.handle();
  bar_out = &bar;
}

// A unit's team marks go with it when it dies (Unit::decrease_health).
void attach_team_marks(Unit& unit) {
  if (GameObject* marks = unit.object().find_child("TeamMarks")) unit.team_marks = marks->handle();
}

// The floating coin text: gold, a little over the victim, rising and fading out over the second
// it lives, so the texts of quick hits read one above the other.
Template coin_text_template(float height) {
  return [height](GameObject& root) {
    GameObject& text = root.scene().create("text", &root);
    text.transform().local_position = {0.0f, height + 0.8f, 0.0f};
    Text3D& t = text.add<Text3D>();
    t.color = {1.0f, 0.85f, 0.1f, 1.0f};
    t.font_size = 0.6f;
    text.add<CoinTextRise>();
  };
}

std::shared_ptr<const Mesh> projectile_mesh() {
  static std::shared_ptr<const Mesh> mesh = [] {
    art::MeshBuilder b;
    b.color({0.55f, 0.35f, 0.15f, 1}).box({0, 0, 0}, {0.05f, 0.05f, 0.6f});
    b.color({0.8f, 0.8f, 0.85f, 1}).spike({0, 0, 0.3f}, {0, 0, 0.45f}, 0.06f, 4);
    return b.build();
  }();
  return mesh;
}

// One for every arrow, as the models share theirs (a look that changes one copies it first).
std::shared_ptr<Material> projectile_material() {
  static const std::shared_ptr<Material> material = make_material("arrow", {1, 1, 1, 1});
  return material;
}

GameObject& add_projectile(GameObject& holder, const std::string& name) {
  GameObject& p = holder.scene().create(name, &holder);
  p.set_active(false);  // before it has components, so hiding it has nothing to walk
  auto& r = p.add<MeshRenderer>(projectile_mesh(), std::vector{projectile_material()});
  r.cast_shadow = false;
  p.add<Weapon>();
  return p;
}

}  // namespace

void equip_monster_for_battle(Monster& unit, const MonsterStats& stats) {
  GameObject& model = unit.object();
  int kind = unit.kind;
  auto& agent = model.add<NavMeshAgent>();
  agent.speed = stats.speed;
  agent.stopping_distance = kMeleeStoppingDistance;
  agent.radius = 0.45f;
  agent.acceleration = 12.0f;
  agent.angular_speed = 360.0f;
  unit.agent = &agent;
  auto& animator = model.add<Animator>();
  animator.controller = controller_for(model, kind, stats.time_between_hit, false);
  unit.anim = &animator;
  float height = art::monster_height(kind);
  add_health_bar(model, height, unit.is_enemy, unit.health_canvas, unit.bar_field);
  attach_team_marks(unit);
  unit.text_pref = coin_text_template(height);
}

void hold_bow_arrow(Warrior& unit) {
  GameObject& model = unit.object();
  GameObject* bow_arrow = art::warrior_hand_arrow(model);
  if (!bow_arrow) {
    bow_arrow = &model.scene().create("arrow_animation", &model);
    bow_arrow->transform().local_position = {0.25f, kArrowRestHeight, 0.2f};
    bow_arrow->add<MeshRenderer>(projectile_mesh(), std::vector{projectile_material()});
    bow_arrow->set_active(false);
  }
  unit.arrow_animation = bow_arrow->handle();
}

void equip_warrior_for_battle(Warrior& unit, bool parts_made) {
  GameObject& model = unit.object();
  int kind = unit.kind;
  model.add<Animator>().controller = controller_for(model, kind, unit.hit_seconds, true);
  float height = art::warrior_height(kind);
  add_health_bar(model, height, unit.is_enemy, unit.health_canvas, unit.bar_field);
  attach_team_marks(unit);
  unit.text_pref = coin_text_template(height);
  if (parts_made) hold_bow_arrow(unit);

  // The pool rests in something that does not turn with the warrior: a player's warrior turns its
  // cell's holder, so the pool sits in the cell; an enemy turns itself, so it sits in the layout.
  GameObject* holder = model.parent();
  if (holder && !unit.is_enemy && holder->parent()) holder = holder->parent();
  if (!holder) holder = &model;
  for (int i = 0; i < kProjectilePoolSize; ++i)
    unit.arrows.push_back(add_projectile(*holder, model.name + "_arrow_" + std::to_string(i)).handle());
}

}  // namespace mf
