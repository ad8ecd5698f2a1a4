#pragma once
// A ranged unit of either army. Every warrior model of every board cell and every ranged unit
// of a level layout carries one.
//
// A warrior never walks. From fight start on it plays "hit", whose animation events call its
// operations: "active_arrow" shows the arrow in the bow, "fight_arrow" launches the next
// projectile of its pool at a random opponent, "Play_Sound_VFX" plays the shot's sound. The
// clip's length is therefore its rate of fire. It keeps turning towards the opponent it last
// shot at: an enemy warrior turns itself, a player's warrior turns its cell's holder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/unit.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace mf {


// Seconds of each facing turn; a new one starts every frame, so the unit keeps tracking.
inline constexpr float kWarriorTurnSeconds = 0.5f;
// Height above the warrior's feet where its projectiles rest and leave from, world units.
inline constexpr float kArrowRestHeight = 0.9f;

class Warrior final : public Unit {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the animation clips' events call
    static constexpr const char* kActiveArrow = "active_arrow";
    static constexpr const char* kFightArrow = "fight_arrow";
    static constexpr const char* kPlaySoundEffect = "Play_Sound_VFX";
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogFinishGame = "finish game, warrior -> player";
  };

  Warrior() : Unit(Family::ranged) {}

  Handle<GameObject> arrow_animation;       // the arrow shown in the bow before a launch
  std::vector<Handle<GameObject>> arrows;   // projectile pool, each with a Weapon
  std::int32_t current_arrow_index = 0;     // pool entry of the next shot
  float hit_seconds = 1.0f;                 // length of the "hit" animation: one shot per cycle

  // --- Battle side ---
  void awake() override;
  void start() override;
  void update() override;

  // Animation events of "hit".
  void active_arrow();
  void fight_arrow();
  void play_sound_vfx();

 private:
  GameObject* pick_victim() const;
  void launch(GameObject& victim);
  // Starts a fresh turn towards `opponent` and says what turns.
  GameObject& face(const GameObject& opponent);
  void step_turn(GameObject& turning);
  // The facing turn running now: `radians` about the vertical from `from`, eased out over
  // kWarriorTurnSeconds. Each frame of the fight replaces it with a fresh one, as a look-at
  // tween would, without making one.
  struct Turn {
    Handle<GameObject> turning;  // empty once the turn is over
    Quat from{1, 0, 0, 0};
    float radians = 0;
    double elapsed = 0;  // seconds of game time
  };
  Turn turn_;
  // The direction last turned towards and its heading (constrained_heading).
  struct Aim {
    Vec3 direction{0.0f};
    float heading = 0;
    bool known = false;
  };
  Aim aim_;
};

}  // namespace mf
