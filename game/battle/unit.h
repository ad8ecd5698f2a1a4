#pragma once
// What every unit of either family and either army has: its fighting values, its health bar,
// its armies, its coins per hit, and its animation. Monster (melee) and Warrior (ranged) add how
// they fight.
//
// At health 0 or below a unit dies: the bar hides, it leaves its army (which may decide the
// match), and it plays "die".

#include <cstdint>
#include <string>
#include <string_view>

#include "game/hooks/game_hooks.h"
#include "data/unit_kinds.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace mf {

class Animator;
class Army;
class Enemies;
class Image;
class Players;
class Progress;

class Unit : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogRangedRemoved = "warr remove";
    // animation states of the unit's animator (art/ builds the clips under these names)
    static constexpr const char* kStateIdle = "idle";
    static constexpr const char* kStateRun = "run";
    static constexpr const char* kStateHit = "hit";
    static constexpr const char* kStateDie = "die";
    static constexpr const char* kStateWin = "win";
  };

  explicit Unit(Family family) : family_(family) {}

  // --- Fighting values, set up with the unit (data/units.toml) ---
  std::int32_t kind = 0;        // the unit's kind, 1..top_kind(family)
  std::int32_t damage = 0;      // health taken from the opponent per hit
  std::int32_t health = 0;      // current health; its value at start is also the maximum
  std::int32_t max_health = 0;  // set from `health` when the unit starts
  Handle<GameObject> health_canvas;  // the health bar's canvas, hidden at death
  Handle<GameObject> team_marks;     // the army's ring and flag, hidden at death
  Handle<Image> bar_field;            // the health bar; fill = health / max_health
  Handle<GameObject> target;          // the opponent chased, fought or last shot at
  Handle<Animator> anim;              // plays "idle", "run", "hit", "die", "win"
  bool active = true;                 // alive
  bool is_enemy = false;              // belongs to the enemy army
  Handle<Enemies> enemies_script;     // both armies: set by Army::enlist
  Handle<Players> players_script;
  Handle<Progress> progress;          // the scene's match: set by Army::enlist
  Handle<GameHooks> hooks;            // the scene's sounds: set by Army::enlist
  Template text_pref;                 // floating coin text spawned on this unit when hit by the player
  std::int32_t hit_coin = 0;          // coins per paying hit (the player's units)
  std::string current_anim = Names::kStateIdle;  // animation state last played

  Family family() const { return family_; }
  Army* own_army() const;
  Army* opposing_army() const;

  void start() override;

  // Takes `amount` off the health (no lower bound); at 0 or below the unit dies.
  void decrease_health(std::int32_t amount);
  // Plays the state unless it is the one played last.
  void animate(std::string_view name);

 protected:
  bool game_running() const;
  // What the family does at its death, after it left its army and before "die" plays.
  virtual void on_death() {}

 private:
  Family family_;
};

}  // namespace mf
