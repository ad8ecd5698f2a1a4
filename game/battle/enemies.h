#pragma once
// The enemy army: the units of the current level's layout, handed over by its ManageLevel.

#include <vector>

#include "game/progress/progress.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class Monster;
class Players;
class Warrior;

class Enemies : public Component {
 public:
  std::vector<Handle<Monster>> list_active_monsters;  // living melee units; replaced by ManageLevel
  std::vector<Handle<Warrior>> list_active_warriors;  // living ranged units; replaced by ManageLevel
  Handle<Players> Players_script;                     // the opposing army (set up with the scene)
  Handle<Progress> progress;                          // the scene's match (looked up at start if unset)

  // The match this army fights in; nullptr in a scene without one.
  Match* match() const { return progress ? &progress->match() : nullptr; }

  void start() override;

  Monster* get_active_monster() const;
  Warrior* get_active_warrior() const;

  // --- Battle side ---
  // Fight start: every enemy melee unit walks to a random player melee unit (only those), every
  // enemy ranged unit starts shooting ("hit").
  void choose_player_for_fight_start();
  // One random enemy melee unit chases a random player melee unit; nothing unless both exist.
  void choose_another_player_for_fight();
  // A dead unit leaves the army (first occurrence), then the victory check runs.
  void remove_from_active_monsters(Monster* unit);
  void remove_from_active_warriors(Warrior* unit);
  // Decides the battle won once: when this army is empty and the battle still runs, stops both
  // armies, shows the victory screen, lets the player's army cheer and logs "you win".
  void check_if_all_enemies_died();
  // Switches off the nav-mesh agent of every enemy melee unit.
  void stop_all_enemies();
  // "win" on every enemy melee unit, then on every enemy ranged unit.
  void win_animation();
};

}  // namespace mf
