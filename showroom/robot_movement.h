#pragma once
// The playable robot of the demo: keyboard walking, turning, running, strafing and jumping on a
// physics body, air control, mouse-held shooting Poses, weapon picks from the keys 1, 2 and 0,
// and part swaps from pick-ups. The animation clips call back `jump`, `gun`, `shot` and `fire`.

#include <array>
#include <string>

#include "platform/handle.h"
#include "platform/object.h"
#include "showroom/robot_families.h"

namespace mf {
class Animator;
class Rigidbody;
}  // namespace mf

namespace mf::showroom {

class RobotMovement : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the animation clips' events call
    static constexpr const char* kJump = "jump";
    static constexpr const char* kGun = "gun";
    static constexpr const char* kShot = "shot";
    static constexpr const char* kFire = "fire";
  };

  template <class T>
  using PerFamily = std::array<T, kFamilies>;

  RobotMovement();

  Handle<GameObject> trans;   // the robot itself, taken at start
  Handle<Animator> anim;      // taken at start
  Handle<Rigidbody> rigid;    // taken at start
  float run = 1.0f;           // run blend, eased towards 20 (shift) or 0
  bool grounded = false;      // this frame's ground probe
  bool jumping = false;       // from a jump press until 0.25 s later
  PerFamily<std::string> Shead, Sbody, Sarms, Slegs, Sface;
  PerFamily<Handle<GameObject>> Ghead, Gbody, Garms, Glegs, Gface;
  int head = 0, body = 0, arms = 0, legs = 0;
  bool active = true;         // player control enabled
  int weapon = 0;             // 0 none, 1 weapon A, 2 weapon B
  Handle<GameObject> weapon_a, weapon_b;
  float jump_force = 5.0f;     // upward speed added by a jump, units per second
  // Layers the ground probe sees (the robot's own layer and the pick-ups are left out).
  LayerMask ground_mask = ~0u;

  static constexpr float kProbeLift = 0.05f;    // probe origins above the robot's position
  static constexpr float kProbeLength = 0.125f; // and their spread along forward, units
  static constexpr float kTurnSpeed = 110.0f;   // degrees per second at full horizontal input

  void start() override;
  void update() override;

  void deactivate_all();
  void randomize();
  void change_head(int family);
  void change_arms(int family);
  void change_body(int family);
  void change_legs(int family);
  void pick_weapon(int w);

  // Animation callbacks.
  void jump();
  void gun();
  void shot();
  void fire();

 private:
  bool probe_ground() const;
  void grounded_step(float vertical, float horizontal);
  void mouse_step();
  void weapon_keys();
  void disable_control(float seconds);
  Routine delay_control(float seconds);
  Routine nojump();
  Routine delay_pick(Handle<GameObject> shown, float delay);
};

}  // namespace mf::showroom
