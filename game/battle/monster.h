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

#include "game/battle/unit.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene.h"

namespace mf {

class NavMeshAgent;

// Remaining path distance below which a chasing melee unit stops and fights, world units.
inline constexpr float kMeleeReach = 2.0f;

class Monster final : public Unit {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogFinish = "finish";
    static constexpr const char* kLogReached = "reached";
    static constexpr const char* kLogHit = "hit";
    static constexpr const char* kLogInReach = "in";
  };

  Monster() : Unit(Family::melee) {}

  float time_between_hit = 1.0f;      // seconds between two hits
  Handle<NavMeshAgent> agent;         // walks the unit on the nav-mesh
  bool fight = false;                 // in melee with `target`, the fighting routine running
  float walk_speed = 3.5f;            // nav-mesh walking speed, world units per second

  // --- Battle side ---
  void start() override;
  void update() override;

  // Switches the agent on, plays "run" and walks to `t`'s current position.
  void set_destination(GameObject& t);
  // One engagement: a strike every `time_between_hit` seconds on `opponent` while both live.
  Routine fighting(Handle<GameObject> opponent);
  // The coin text on `at`, and the coins of one hit to the level's earnings and the balance.
  void instantiate_text_coin(GameObject& at, const Template& text);

 private:
  void on_death() override;
  void retarget_after_kill();
};

}  // namespace mf
