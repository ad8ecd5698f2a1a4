#pragma once
// A ranged unit of either army. Every warrior model of every board cell and every ranged unit
// of a level layout carries one.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace mf {

class Enemies;
class GameController;
class Players;

class Warrior : public Component {
 public:
  // --- Fighting values, set up with the unit (data/units.toml) ---
  std::int32_t kind = 0;        // the unit's kind, 1..9
  std::int32_t damage = 0;      // health taken from the victim per projectile
  std::int32_t health = 0;      // current health; its value at start is also the maximum
  std::int32_t max_health = 0;  // set from `health` when the unit starts
  Handle<GameObject> canvas_parrent;        // the health bar's canvas, hidden at death
  Handle<GameObject> target;                // the opponent last shot at
  Handle<GameObject> arrow_animation;       // the arrow shown in the bow before a launch
  std::vector<Handle<GameObject>> arrows;   // projectile pool
  std::int32_t current_arrow_index = 0;     // pool entry of the next shot
  bool active = true;                       // alive
  bool is_enemy = false;                    // belongs to the enemy army
  Handle<Enemies> enemies_script;
  Handle<Players> Players_script;
  Handle<GameController> game_controller_script;
  Template text_pref;                 // floating coin text spawned on this unit when hit by the player
  std::int32_t hit_coin = 0;          // coins per projectile that arrives (the player's units)
  std::string current_anim = "idle";  // animation state last played
  float hit_seconds = 1.0f;           // length of the "hit" animation: one shot per cycle

  // --- Board side ---
  // The board only shows, hides and lists warriors; it never changes their values.

  // --- Battle side ---
  void start() override;
};

}  // namespace mf
