#pragma once
// A melee unit of either army. Every monster model of every board cell and every melee unit of
// a level layout carries one.

#include <cstdint>
#include <string>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace mf {

class Enemies;
class GameController;
class Players;

class Monster : public Component {
 public:
  // --- Fighting values, set up with the unit (data/units.toml) ---
  std::int32_t kind = 0;        // the unit's kind, 1..10
  std::int32_t damage = 0;      // health taken from the opponent per hit
  std::int32_t health = 0;      // current health; its value at start is also the maximum
  std::int32_t max_health = 0;  // set from `health` when the unit starts
  Handle<GameObject> canvas_parrent;  // the health bar's canvas, hidden at death
  Handle<GameObject> target;          // the opponent being chased or fought
  float time_between_hit = 1.0f;      // seconds between two hits
  bool active = true;                 // alive
  bool fight = false;                 // in melee with `target`
  bool is_enemy = false;              // belongs to the enemy army
  Handle<Enemies> enemies_script;
  Handle<Players> Players_script;
  Handle<GameController> game_controller_script;
  Template text_pref;                 // floating coin text spawned on this unit when hit by the player
  std::int32_t hit_coin = 0;          // coins per hit landed (the player's units)
  std::string current_anim = "idle";  // animation state last played
  float walk_speed = 3.5f;            // nav-mesh walking speed, world units per second

  // --- Board side ---
  // The board only shows, hides and lists monsters; it never changes their values.

  // --- Battle side ---
  void start() override;
};

}  // namespace mf
