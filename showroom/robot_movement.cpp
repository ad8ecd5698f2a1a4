/*
 * Drives a robot from the keyboard and mouse, and keeps one head, body, arms and legs model shown
 * out of the six of each kind. Each frame it probes the ground, passes the result to the animator
 * and, unless control is locked, moves the rigid body and reads the mouse and weapon keys. Jumps
 * and shots go a longer way: input sets an animator parameter, and the clips call back `jump`,
 * `gun`, `shot` or `fire`. The routines share `active` and `jumping` with the frame update, and
 * `start` has to fill the part handles before a part can be swapped.
 */
#include "showroom/robot_movement.h"

#include "platform/animation.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "showroom/tr_weapon.h"
#include "showroom/robot_animator.h"

namespace mf::showroom {

using Anim = RobotAnimatorNames;

namespace {
constexpr std::string_view kPlayerRoot = "PLAYER";

void show(const Handle<GameObject>& o, bool shown) {
  if (o) o->set_active(shown);
}

bool shown(const Handle<GameObject>& o) { return o && o->active_self(); }

TrWeapon* weapon_of(const Handle<GameObject>& o) { return o ? o->get<TrWeapon>() : nullptr; }
}  // namespace

RobotMovement::RobotMovement()
    : Shead(part_paths(kPlayerRoot, kHead)),
      Sbody(part_paths(kPlayerRoot, kBody)),
      Sarms(part_paths(kPlayerRoot, kArms)),
      Slegs(part_paths(kPlayerRoot, kLegs)),
      Sface(part_paths(kPlayerRoot, kFace)) {
  expose(Names::kJump, [this] { jump(); });
  expose(Names::kGun, [this] { gun(); });
  expose(Names::kShot, [this] { shot(); });
  expose(Names::kFire, [this] { fire(); });
}

void RobotMovement::start() {
  trans = object().handle();
  anim = get<Animator>();
  rigid = get<Rigidbody>();
  run = 1.0f;
  active = true;
  Scene& s = scene();
  for (int i = 0; i < kFamilies; ++i) {
    Ghead[i] = s.find(Shead[i]);
    Gbody[i] = s.find(Sbody[i]);
    Garms[i] = s.find(Sarms[i]);
    Glegs[i] = s.find(Slegs[i]);
    Gface[i] = s.find(Sface[i]);
  }
  // `randomize` only shows parts, so the old ones have to be hidden first or both sets would
  // overlap.
  deactivate_all();
  show(weapon_a, false);
  show(weapon_b, false);
  randomize();
  weapon = 0;
}

void RobotMovement::deactivate_all() {
  for (int i = 0; i < kFamilies; ++i) {
    show(Ghead[i], false);
    show(Gbody[i], false);
    show(Garms[i], false);
    show(Glegs[i], false);
    show(Gface[i], false);
  }
}

void RobotMovement::randomize() {
  head = Random::range(0, kFamilies);
  body = Random::range(0, kFamilies);
  arms = Random::range(0, kFamilies);
  legs = Random::range(0, kFamilies);
  show(Ghead[head], true);
  show(Gbody[body], true);
  show(Garms[arms], true);
  show(Glegs[legs], true);
  // The face must match the head, so it shares the head's index; it appears in about half of the
  // rolls, as the range yields 0 or 1.
  if (Random::range(0, 2) == 0) show(Gface[head], true);
}

// Families come from pick-ups, which pass 0..5; anything else would index past the parts.
void RobotMovement::change_head(int family) {
  if (family < 0 || family >= kFamilies) return;
  // Hiding before showing lets a pick-up of the family already worn leave the part visible.
  show(Ghead[head], false);
  show(Gface[head], false);
  show(Ghead[family], true);
  head = family;
}

void RobotMovement::change_arms(int family) {
  if (family < 0 || family >= kFamilies) return;
  show(Garms[arms], false);
  show(Garms[family], true);
  arms = family;
}

void RobotMovement::change_body(int family) {
  if (family < 0 || family >= kFamilies) return;
  show(Gbody[body], false);
  show(Gbody[family], true);
  body = family;
}

void RobotMovement::change_legs(int family) {
  if (family < 0 || family >= kFamilies) return;
  show(Glegs[legs], false);
  show(Glegs[family], true);
  legs = family;
}

// Weapon 1 uses animator layer 1 and weapon 2 layer 2. Putting the weapon away takes no control
// lock, so a held 0 key gets here each frame and fades both layers, each call removing a quarter
// of the weight: 1, 0.75, 0.5625.
void RobotMovement::pick_weapon(int w) {
  if (w == 0) {
    weapon = 0;
    show(weapon_a, false);
    show(weapon_b, false);
    if (anim) {
      anim->set_layer_weight(1, glm::mix(anim->get_layer_weight(1), 0.0f, 0.25f));
      anim->set_layer_weight(2, glm::mix(anim->get_layer_weight(2), 0.0f, 0.25f));
    }
    return;
  }
  if (w != 1 && w != 2) return;
  disable_control(0.5f);
  if (anim) {
    anim->set_layer_weight(1, w == 1 ? 1.0f : 0.0f);
    anim->set_layer_weight(2, w == 2 ? 1.0f : 0.0f);
    anim->play(Anim::kStateGrab, w == 1 ? 0 : 2);
  }
  weapon = w;
  show(w == 1 ? weapon_b : weapon_a, false);
  start_routine(delay_pick(w == 1 ? weapon_a : weapon_b, 0.5f));
}

Routine RobotMovement::delay_pick(Handle<GameObject> weapon_model, float delay) {
  co_await wait_seconds(delay);
  show(weapon_model, true);
}

void RobotMovement::disable_control(float seconds) { start_routine(delay_control(seconds)); }

Routine RobotMovement::delay_control(float seconds) {
  active = false;
  co_await wait_seconds(seconds);
  active = true;
}

Routine RobotMovement::nojump() {
  co_await wait_seconds(0.25f);
  jumping = false;
}

// Casts from 0.125 ahead, 0.125 behind and the middle, so a robot with one end over an edge still
// counts as grounded. Starting 0.05 up, a ray of 0.125 reaches 0.075 below the robot's position.
bool RobotMovement::probe_ground() const {
  const Transform& t = transform();
  Vec3 origin = t.position() + Vec3(0.0f, kProbeLift, 0.0f);
  Vec3 forward = t.forward();
  for (Vec3 start : {origin + forward * kProbeLength, origin - forward * kProbeLength, origin})
    if (Physics::raycast({start, -kUp}, kProbeLength, ground_mask)) return true;
  return false;
}

void RobotMovement::update() {
  // Read before the `active` check, so a new robot can be rolled while control is locked.
  if (Input::key_down("r")) {
    deactivate_all();
    randomize();
  }
  grounded = probe_ground();
  if (!anim) return;
  anim->set_bool(Anim::kParamGrounded, grounded);
  anim->set_integer(Anim::kParamWeapon, weapon);
  if (!active) return;
  float vertical = Input::axis("Vertical");
  float horizontal = Input::axis("Horizontal");
  if (grounded) {
    grounded_step(vertical, horizontal);
  } else {
    transform().rotate({0.0f, 0.5f * horizontal, 0.0f});
    // Adds to the velocity instead of replacing it, so the rise or fall of a jump carries on.
    if (rigid) rigid->set_velocity(rigid->velocity() + transform().forward() * vertical * 0.1f);
  }
  mouse_step();
  weapon_keys();
}

void RobotMovement::grounded_step(float vertical, float horizontal) {
  Vec3 forward = transform().forward();
  Vec3 right = transform().right();
  float walk = anim->get_float(Anim::kParamWalk);
  // Walking overwrites the whole velocity, upward part included, so it pauses while `jumping` or
  // it would cancel the jump. With vertical and walk at 1 and run at 20, the speed is 1.35 + 20 *
  // 0.25 = 6.35.
  if (vertical != 0.0f && !jumping && rigid)
    rigid->set_velocity(forward * vertical * 1.35f + forward * run * 0.25f * walk);
  if (horizontal != 0.0f) transform().rotate({0.0f, horizontal * kTurnSpeed * Time::delta_time(), 0.0f});
  bool shift = Input::key("lshift");
  // Run closes 2.5 % of its gap to 20 per frame, 1 becoming 1.475, and only when the robot already
  // walked or strafed.
  if (shift && (walk != 0.0f || anim->get_float(Anim::kParamStrafe) != 0.0f)) run = glm::mix(run, 20.0f, 0.025f);
  if (!shift) run = glm::mix(run, 0.0f, 0.075f);
  float strafe = Input::key("e") ? 1.0f : Input::key("q") ? -1.0f : 0.0f;
  anim->set_float(Anim::kParamStrafe, strafe);
  if (walk == 0.0f && strafe != 0.0f && rigid) rigid->set_velocity(right * strafe + right * run * 0.075f * strafe);
  anim->set_float(Anim::kParamWalk, vertical);
  anim->set_float(Anim::kParamTurn, horizontal);
  anim->set_float(Anim::kParamRun, run);
  if (Input::key_down("space")) {
    anim->set_trigger(Anim::kTriggerJump);
    disable_control(0.15f);
    jumping = true;
    start_routine(nojump());
  }
}

void RobotMovement::mouse_step() {
  if (Input::mouse_button_down(0) && !Input::mouse_button(1)) {
    if (weapon == 1) anim->set_bool(Anim::kParamGun, true);
    if (weapon == 2) anim->set_bool(Anim::kParamFire, true);
  }
  if (Input::mouse_button_down(1) && !Input::mouse_button(0)) {
    if (weapon == 2) anim->set_bool(Anim::kParamShot, true);
  }
  // Clears both without asking which weapon is held, since it may have changed since the press.
  if (Input::mouse_button_up(0)) {
    anim->set_bool(Anim::kParamGun, false);
    anim->set_bool(Anim::kParamFire, false);
  }
  if (Input::mouse_button_up(1)) anim->set_bool(Anim::kParamShot, false);
}

void RobotMovement::weapon_keys() {
  for (int w : {1, 2}) {
    if (!Input::key(w == 1 ? "1" : "2")) continue;
    pick_weapon(w);
    if (rigid) rigid->set_velocity(Vec3(0.0f));
    disable_control(1.0f);
  }
  if (Input::key("0")) pick_weapon(0);
}

void RobotMovement::jump() {
  if (rigid) rigid->set_velocity(rigid->velocity() + Vec3(0.0f, jump_force, 0.0f));
}

void RobotMovement::gun() {
  // Goes by the visible model, not by `weapon`, so a clip event in the half second before the
  // model appears fires nothing.
  if (shown(weapon_a))
    if (auto* w = weapon_of(weapon_a)) w->shot();
}

void RobotMovement::shot() {
  if (shown(weapon_b))
    if (auto* w = weapon_of(weapon_b)) w->shot();
}

void RobotMovement::fire() {
  if (shown(weapon_b))
    if (auto* w = weapon_of(weapon_b)) w->fire();
}

}  // namespace mf::showroom
