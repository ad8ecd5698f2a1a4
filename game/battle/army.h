#pragma once
// One army of the battle, the player's or the enemy's: its living melee and ranged units, the
// orders it gives them, and the end check that decides the match when it is empty.
//
// Both sides share everything here. What differs is written out where it applies and stays
// explicit: at fight start the player's melee units fall back to an enemy ranged unit when no
// enemy melee unit is left, while the enemy's melee units only ever go for the player's melee
// units; an empty player army loses the match, an empty enemy army wins it. Lists are ordered,
// accept duplicates, and removal removes the first occurrence.

#include <vector>

#include "game/hooks/game_hooks.h"
#include "game/progress/progress.h"
#include "data/unit_kinds.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class Monster;
class Unit;
class Warrior;

enum class Side { player, enemy };

class Army : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogNone = "none";
    static constexpr const char* kLogYouLose = "you lose";
    static constexpr const char* kLogYouWin = "you win";
  };

  explicit Army(Side side) : side_(side) {}

  std::vector<Handle<Monster>> list_active_monsters;  // living melee units
  std::vector<Handle<Warrior>> list_active_warriors;  // living ranged units
  Handle<Progress> progress;                          // the scene's match (handed by the scene)
  Handle<GameHooks> hooks;                            // the scene's sounds, handed to the units

  Side side() const { return side_; }
  // The army on the other side (set up with the scene).
  virtual Army* opponents() const = 0;
  // The match this army fights in; nullptr in a scene without one.
  Match* match() const { return progress ? &progress->match() : nullptr; }

  // Hands a unit of this army the scene's match and both armies, so that its start looks none of
  // them up (the board's models and a layout's units are enlisted when they are made).
  void enlist(Unit& unit);

  // A uniformly random living unit, nullptr if there is none.
  Monster* get_active_monster() const;
  Warrior* get_active_warrior() const;

  // --- Board side: the units standing on the cells (the player's army) ---
  // Puts `replacement` where the first occurrence of `old_unit` is; nothing if it is absent.
  void change(Family f, Unit* old_unit, Unit* replacement);
  // Removes the first occurrence, logging "none" for every entry passed before it; no end check.
  void remove_from_list(Family f, Unit* unit);
  void add_to_list_active(Family f, Unit* unit);

  // --- Battle side ---
  // Fight start: every melee unit walks to a random opposing melee unit (the player's fall back
  // to a ranged one), every ranged unit starts shooting ("hit").
  void choose_for_fight_start();
  // One random own melee unit chases a random opposing melee unit; nothing unless both exist.
  void choose_another_for_fight();
  // A dead unit leaves the army (first occurrence), then the end check runs.
  void remove_from_active(Family f, Unit* unit);
  // When the army is empty and the match still runs: stops both armies, decides the match (the
  // player's side loses, the enemy's side wins it for the player), lets the other side cheer and
  // logs "you lose" or "you win".
  void check_if_all_died();
  // Switches off the nav-mesh agent of every own melee unit.
  void stop_all();
  // "win" on every own melee unit, then on every own ranged unit.
  void win_animation();

 private:
  Side side_;
};

}  // namespace mf
