#pragma once
// A target dummy of the robot demo: lasers push it about and lower its life; it flinches during a
// burst, turns towards the player, and is thrown away from the player when its life runs out.
// Once its body comes to rest it becomes a corpse that no longer blocks or takes hits.

#include "platform/handle.h"
#include "platform/object.h"
#include "showroom/scoreboard.h"

namespace mf {
class Animator;
class Rigidbody;
}  // namespace mf

namespace mf::showroom {

class Enemy : public Component {
 public:
  Handle<Animator> anim;       // own controller, taken at start
  Handle<Rigidbody> rigid;     // own body, taken at start
  Handle<GameObject> player;   // the object tagged "Player", found at start
  Handle<Scoreboard> scoreboard;  // counts every hit on the live dummy (none: nobody counts)
  int life = 30;               // a dummy at 0 or less dies
  int weapon = 0;              // pose set: 0, 1 or 2
  bool flinching = false;          // in the short flinch after a burst hit
  bool look_away = false;       // faces away from the player
  bool alive = false;          // from start until death
  float counter = 0;           // flinch timer, seconds
  bool corpse = false;         // dead and come to rest (collider off, body asleep)

  static constexpr int kShotDamage = 10;
  static constexpr int kBurstFrameDamage = 1;
  static constexpr float kFlinchTime = 0.1f;      // seconds
  static constexpr float kTurnFactor = 0.0125f;   // share of the turn towards the player per frame

  void start() override;
  void update() override;
  void hit();       // one single-shot hit
  void multi_hit();  // one burst-frame hit

 private:
  void die();
  void look_at_player();
  Quat rotation_towards_player() const;
};

}  // namespace mf::showroom
