#pragma once
// The player's army: the living units standing on the board.

#include <vector>

#include "data/unit_kinds.h"
#include "game/progress/progress.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class Enemies;
class Monster;
class Warrior;

class Players : public Component {
 public:
  std::vector<Handle<Monster>> list_active_monsters;  // living melee units, kept in step with the cells
  std::vector<Handle<Warrior>> list_active_warriors;  // living ranged units
  Handle<Enemies> enemies_script;                     // the opposing army (set up with the scene)
  Handle<Progress> progress;                          // the scene's match (looked up at start if unset)

  // The match this army fights in; nullptr in a scene without one.
  Match* match() const { return progress ? &progress->match() : nullptr; }

  void start() override;

  // A uniformly random living unit, nullptr if there is none.
  Monster* get_active_monster() const;
  Warrior* get_active_warrior() const;

  // --- Board side ---
  // Puts `replacement` where the first occurrence of `old_unit` is; nothing if it is absent.
  void change_monster(Monster* old_unit, Monster* replacement);
  void change_warrior(Warrior* old_unit, Warrior* replacement);
  // Removes the first occurrence, logging "none" for every entry passed before it; no end check.
  void remove_from_list_monster(Monster* unit);
  void remove_from_list_warrior(Warrior* unit);
  void add_to_list_active_monster(Monster* unit);
  void add_to_list_active_warrior(Warrior* unit);
  // The same for the unit of either family (a Monster or a Warrior component).
  void change(Family f, Component* old_unit, Component* replacement);
  void remove_from_list(Family f, Component* unit);
  void add_to_list_active(Family f, Component* unit);

  // --- Battle side ---
  // Fight start: every own melee unit walks to a random enemy melee unit (an enemy ranged unit
  // when no melee one is left), every own ranged unit starts shooting ("hit").
  void choose_enemy_for_fight_start();
  // One random own melee unit chases a random enemy melee unit; nothing unless both exist.
  void choose_another_enemy_for_fight();
  // A dead unit leaves the army (first occurrence), then the defeat check runs.
  void remove_from_active_monsters(Monster* unit);
  void remove_from_active_warriors(Warrior* unit);
  // Decides the battle lost once: when the army is empty and the battle still runs, stops both
  // armies, shows the defeat screen, lets the enemy cheer and logs "you lose".
  void check_if_all_players_died();
  // Switches off the nav-mesh agent of every own melee unit.
  void stop_all_players();
  // "win" on every own melee unit, then on every own ranged unit.
  void win_animation();
};

}  // namespace mf
