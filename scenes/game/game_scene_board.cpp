// The board: its plate and the 15 cells, each with its collider, anchor, highlight, unit
// holders, a model of every kind of both families and its two particle effects.
#include "game/battle/monster.h"
#include "game/battle/players.h"
#include "game/battle/warrior.h"
#include "game/board/board_layers.h"
#include "game/board/cadre.h"
#include "game/board/game_controller.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "scenes/game/game_scene_art.h"
#include "scenes/game/game_scene_battle.h"
#include "scenes/game/game_scene_layout.h"
#include "scenes/game/game_scene_parts.h"

namespace mf {

namespace {
// Hiding an object walks everything below it: a board model is hidden before it has anything.
void hide_while_empty(GameObject& model) { model.set_active(false); }
}  // namespace

Monster& add_monster_model(Scene& scene, GameObject& parent, int kind, const UnitCatalogue& units, bool enemy,
                           std::function<void()>* parts_later) {
  auto& model = scene.create("monster_" + std::to_string(kind), &parent);
  if (parts_later) hide_while_empty(model);
  const MonsterStats& stats = units.monster(kind);
  auto& unit = model.add<Monster>();
  unit.kind = kind;
  unit.damage = stats.damage;
  unit.health = stats.health;
  unit.time_between_hit = stats.time_between_hit;
  unit.hit_coin = stats.hit_coin;
  unit.walk_speed = stats.speed;
  unit.is_enemy = enemy;
  game_art::dress_monster(model, kind, enemy, parts_later);
  equip_monster_for_battle(unit, stats);
  return unit;
}

Warrior& add_warrior_model(Scene& scene, GameObject& parent, int kind, const UnitCatalogue& units, bool enemy,
                           std::function<void()>* parts_later) {
  auto& model = scene.create("warrior_" + std::to_string(kind), &parent);
  if (parts_later) hide_while_empty(model);
  const WarriorStats& stats = units.warrior(kind);
  auto& unit = model.add<Warrior>();
  unit.kind = kind;
  unit.damage = stats.damage;
  unit.health = stats.health;
  unit.hit_coin = stats.hit_coin;
  unit.hit_seconds = stats.hit_seconds;
  unit.is_enemy = enemy;
  game_art::dress_warrior(model, kind, enemy, parts_later);
  equip_warrior_for_battle(unit, !parts_later);
  if (parts_later) {
    Handle<Warrior> warrior = &unit;
    *parts_later = [make_parts = std::move(*parts_later), warrior] {
      make_parts();
      if (Warrior* w = warrior.get()) hold_bow_arrow(*w);
    };
  }
  return unit;
}

namespace {

Cadre& build_cell(Scene& scene, GameObject& board_root, int n, const UnitCatalogue& units, Players* players) {
  auto& object = scene.create("cadre_" + std::to_string(n), &board_root);
  object.layer = kCellLayer;
  object.transform().local_position = game_layout::cell_position(n);
  auto& collider = object.add<BoxCollider>();
  collider.size = {game_layout::kCellSize, 0.2f, game_layout::kCellSize};
  collider.center = {0.0f, 0.1f, 0.0f};
  // The cell's own renderer is its highlight, off until a drag passes over it.
  game_art::add_cell_highlight(object).set_enabled(false);

  auto& cell = object.add<Cadre>();
  cell.players_script = players;
  cell.pos = &scene.create("pos", &object);
  auto& monsters = scene.create("dinosaur_parent", &object);
  auto& warriors = scene.create("warriors_parent", &object);
  cell.side(Family::melee).holder = &monsters;
  cell.side(Family::ranged).holder = &warriors;
  // Every model is made now, so that the units update and animate in board order whatever the
  // player shows first; only their drawn parts wait until a model is first shown.
  Cadre::Side& melee = cell.side(Family::melee);
  for (int k = 1; k <= kMonsterKinds; ++k) {
    Monster& unit = add_monster_model(scene, monsters, k, units, false, &melee.parts_later.emplace_back());
    if (players) players->enlist(unit);
    melee.models.push_back(unit.object().handle());
  }
  Cadre::Side& ranged = cell.side(Family::ranged);
  for (int k = 1; k <= kWarriorKinds; ++k) {
    Warrior& unit = add_warrior_model(scene, warriors, k, units, false, &ranged.parts_later.emplace_back());
    if (players) players->enlist(unit);
    ranged.models.push_back(unit.object().handle());
  }
  auto& landing = scene.create("effect_one", &object);
  cell.effect_one = &landing.add<ParticleEffect>(ParticleKind::Sparkle);
  auto& merge = scene.create("effect_two", &object);
  auto& merge_effect = merge.add<ParticleEffect>(ParticleKind::Sparks);
  merge_effect.count = 40;
  cell.effect_two = &merge_effect;
  return cell;
}

}  // namespace

MeshRenderer* build_board(Scene& scene, GameController& board, const UnitCatalogue& units) {
  auto& root = scene.create("board");
  auto& plate = scene.create("cadre_mesh", &root);
  MeshRenderer& plate_renderer = game_art::add_board_plate(plate);
  for (int n = 0; n < game_layout::kCells; ++n) board.list_cadres.emplace_back(&build_cell(scene, root, n, units, board.players_scripts.get()));
  return &plate_renderer;
}

}  // namespace mf
