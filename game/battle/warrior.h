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

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace mf {

class Animator;
class Enemies;
class Progress;
class Image;
class Players;

// Seconds of each facing turn; a new one starts every frame, so the unit keeps tracking.
inline constexpr float kWarriorTurnSeconds = 0.5f;
// Height above the warrior's feet where its projectiles rest and leave from, world units.
inline constexpr float kArrowRestHeight = 0.9f;

class Warrior : public Component {
 public:
  // --- Fighting values, set up with the unit (data/units.toml) ---
  std::int32_t kind = 0;        // the unit's kind, 1..9
  std::int32_t damage = 0;      // health taken from the victim per projectile
  std::int32_t health = 0;      // current health; its value at start is also the maximum
  std::int32_t max_health = 0;  // set from `health` when the unit starts
  Handle<GameObject> canvas_parrent;        // the health bar's canvas, hidden at death
  Handle<Image> bar_field;                  // the health bar; fill = health / max_health
  Handle<GameObject> target;                // the opponent last shot at
  Handle<GameObject> arrow_animation;       // the arrow shown in the bow before a launch
  std::vector<Handle<GameObject>> arrows;   // projectile pool, each with a Weapon
  std::int32_t current_arrow_index = 0;     // pool entry of the next shot
  Handle<Animator> anim;                    // taken from the unit's own object at start
  bool active = true;                       // alive
  bool is_enemy = false;                    // belongs to the enemy army
  Handle<Enemies> enemies_script;
  Handle<Players> Players_script;
  Handle<Progress> progress;  // the scene's match, looked up at start
  Template text_pref;                 // floating coin text spawned on this unit when hit by the player
  std::int32_t hit_coin = 0;          // coins per projectile that arrives (the player's units)
  std::string current_anim = "idle";  // animation state last played
  float hit_seconds = 1.0f;           // length of the "hit" animation: one shot per cycle

  // --- Board side ---
  // The board only shows, hides and lists warriors; it never changes their values.

  // --- Battle side ---
  void awake() override;
  void start() override;
  void update() override;

  // Animation events of "hit".
  void active_arrow();
  void fight_arrow();
  void Play_Sound_VFX();
  // Takes `amount` off the health (no lower bound); at 0 or below the unit dies.
  void decrease_health(std::int32_t amount);
  // Plays the state unless it is the one played last.
  void animate_warrior(std::string_view name);

 private:
  bool game_running() const;
  GameObject* pick_victim() const;
  void launch(GameObject& victim);
  void face(const GameObject& opponent);
  void step_turn();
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
};

}  // namespace mf
