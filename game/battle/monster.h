#pragma once
// A melee unit of either army. Every monster model of every board cell and every melee unit of
// a level layout carries one.
//
// On the board it stands idle (agent off). When its army sends it to an opponent it walks there
// on the nav-mesh ("run"), following the opponent as it moves; within 2.0 of the path's end it
// stops and strikes once every `time_between_hit` seconds ("hit"), the first strike one interval
// after arrival, until one of the two dies. After a kill it chases the next opponent itself.
// At health 0 or below it plays "die", hides its health bar and leaves its army.
//
// Coins: a player's monster pays `hit_coin` for every hit it lands on an enemy monster (never on
// an enemy warrior), shown as a floating text such as "5$" on the victim.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace mf {

class Animator;
class Enemies;
class Progress;
class Image;
class NavMeshAgent;
class Players;

// Remaining path distance below which a chasing melee unit stops and fights, world units.
inline constexpr float kMeleeReach = 2.0f;

class Monster : public Component {
 public:
  // --- Fighting values, set up with the unit (data/units.toml) ---
  std::int32_t kind = 0;        // the unit's kind, 1..10
  std::int32_t damage = 0;      // health taken from the opponent per hit
  std::int32_t health = 0;      // current health; its value at start is also the maximum
  std::int32_t max_health = 0;  // set from `health` when the unit starts
  Handle<GameObject> canvas_parrent;  // the health bar's canvas, hidden at death
  Handle<Image> bar_field;            // the health bar; fill = health / max_health
  Handle<GameObject> target;          // the opponent being chased or fought
  float time_between_hit = 1.0f;      // seconds between two hits
  Handle<Animator> anim;              // plays "idle", "run", "hit", "die", "win"
  Handle<NavMeshAgent> agent;         // walks the unit on the nav-mesh
  bool active = true;                 // alive
  bool fight = false;                 // in melee with `target`, the fighting routine running
  bool is_enemy = false;              // belongs to the enemy army
  Handle<Enemies> enemies_script;
  Handle<Players> Players_script;
  Handle<Progress> progress;  // the scene's match, looked up at start
  Template text_pref;                 // floating coin text spawned on this unit when hit by the player
  std::int32_t hit_coin = 0;          // coins per hit landed (the player's units)
  std::string current_anim = "idle";  // animation state last played
  float walk_speed = 3.5f;            // nav-mesh walking speed, world units per second

  // --- Board side ---
  // The board only shows, hides and lists monsters; it never changes their values.

  // --- Battle side ---
  void start() override;
  void update() override;

  // Switches the agent on, plays "run" and walks to `t`'s current position.
  void set_destination(GameObject& t);
  // One engagement: a strike every `time_between_hit` seconds on `opponent` while both live.
  Routine fighting(Handle<GameObject> opponent);
  // Takes `amount` off the health (no lower bound); at 0 or below the unit dies.
  void decrease_health(std::int32_t amount);
  // Plays the state unless it is the one played last.
  void animate_monster(std::string_view name);
  // The coin text on `at`, and the coins of one hit to the level's earnings and the balance.
  void instantiate_text_coin(GameObject& at, const Template& text);

 private:
  void retarget_after_kill();
  bool game_running() const;
};

}  // namespace mf
