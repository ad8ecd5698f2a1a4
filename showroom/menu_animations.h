#pragma once
// The customiser's animation panel: its buttons drive the showroom robot's controller (movement
// blends, idle variations, two weapons, shots and bursts, laser hits that drain the energy, a
// taser, jumps and the special moves), and the robot revives when its energy runs out.

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace mf {
class Animator;
class Button;
}  // namespace mf

namespace mf::showroom {

class MenuAnimations : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kSpeedUp = "speedup";
    static constexpr const char* kSpeedDown = "speeddown";
    static constexpr const char* kTurnUp = "turnup";
    static constexpr const char* kTurnDown = "turndown";
    static constexpr const char* kStrafeUp = "strafeup";
    static constexpr const char* kStrafeDown = "strafedown";
    static constexpr const char* kIncreaseWeapon = "increaseweapon";
    static constexpr const char* kDecreaseWeapon = "decreaseweapon";
    static constexpr const char* kSingleShot = "singleshot";
    static constexpr const char* kFire = "fire";
    static constexpr const char* kHit = "hit";
    static constexpr const char* kMultiHit = "multyhit";
    static constexpr const char* kTaser = "taser";
    static constexpr const char* kJump = "jump";
    static constexpr const char* kSpecial1 = "special1";
    static constexpr const char* kSpecial2 = "special2";
  };

  Handle<Animator> anim;
  Handle<GameObject> weapon_a, weapon_b;  // each carries a TrWeapon
  Handle<GameObject> robot;             // turned, moved, and the anchor of the hit effects
  float speed = 0, turn = 0, strafe = 0;  // blend targets set by the buttons
  int weapon = 0;                       // 0 none, 1 weapon A, 2 weapon B
  float counter = 0;                    // idle timer, seconds
  float counter_stop = 0;                // idle period, redrawn in [1, 3]
  Handle<Button> fire1, fire2;          // single shot, burst
  Template laser1, laser2, laser3;      // single hit, barrage and taser beams
  Template impact;                      // flash spawned on every hit
  Handle<GameObject> electric_light;      // shown while the taser runs
  Handle<GameObject> new_laser;          // the most recently spawned beam

  MenuAnimations();

  static constexpr float kFullEnergy = 100.0f;
  static constexpr float kFlyHitHeight = 0.3f;

  void start() override;
  void update() override;

  void speed_up();
  void speed_down();
  void turn_up();
  void turn_down();
  void strafe_up();
  void strafe_down();
  void increase_weapon();
  void decrease_weapon();
  void set_weapon(int w);
  void single_shot();
  void fire();
  void hit();
  void multi_hit();
  void taser();
  void jump();
  void special1();
  void special2();

  // Revival sequences started so far (one per frame while the energy is below 1).
  int revivals_started = 0;

 private:
  float lookaway_angle() const;
  bool flying() const;
  int hit_layer() const { return weapon >= 2 ? 2 : -1; }
  void land_for_fly_hit();
  Vec3 hit_point(float height, float y_range) const;
  void spawn_impact(Vec3 at);
  Routine revive();
  Routine multi_hit_routine();
  Routine taser_sequence();
};

}  // namespace mf::showroom
