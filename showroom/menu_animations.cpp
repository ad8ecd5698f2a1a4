/*
 * Turns button presses into animator parameters, states and layer weights. Movement buttons only
 * change targets that update() eases the animator towards each frame, while shots, hits and jumps
 * play a state at once. hit(), multi_hit() and taser() lower the energy kept in the animator, and
 * update() watches that value and starts revive() when it is nearly gone. Timed effects run as
 * routines that resume on later frames.
 */
#include "showroom/menu_animations.h"

#include <cmath>

#include "platform/animation.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "showroom/tr_weapon.h"
#include "showroom/robot_animator.h"

namespace mf::showroom {

using Anim = RobotAnimatorNames;

namespace {
void show(const Handle<GameObject>& o, bool shown) {
  if (o) o->set_active(shown);
}

TrWeapon* weapon_of(const Handle<GameObject>& o) { return o ? o->get<TrWeapon>() : nullptr; }
}  // namespace

MenuAnimations::MenuAnimations() {
  // The operations the panel's buttons are bound to.
  const std::pair<const char*, void (MenuAnimations::*)()> operations[] = {
      {Names::kSpeedUp, &MenuAnimations::speed_up},
      {Names::kSpeedDown, &MenuAnimations::speed_down},
      {Names::kTurnUp, &MenuAnimations::turn_up},
      {Names::kTurnDown, &MenuAnimations::turn_down},
      {Names::kStrafeUp, &MenuAnimations::strafe_up},
      {Names::kStrafeDown, &MenuAnimations::strafe_down},
      {Names::kIncreaseWeapon, &MenuAnimations::increase_weapon},
      {Names::kDecreaseWeapon, &MenuAnimations::decrease_weapon},
      {Names::kSingleShot, &MenuAnimations::single_shot},
      {Names::kFire, &MenuAnimations::fire},
      {Names::kHit, &MenuAnimations::hit},
      {Names::kMultiHit, &MenuAnimations::multi_hit},
      {Names::kTaser, &MenuAnimations::taser},
      {Names::kJump, &MenuAnimations::jump},
      {Names::kSpecial1, &MenuAnimations::special1},
      {Names::kSpecial2, &MenuAnimations::special2},
  };
  // The init capture copies the member pointer, so the callback stays valid after the local table
  // is gone; it also holds this, so the component must outlive the binding.
  for (auto [name, op] : operations) expose(name, [this, op = op] { (this->*op)(); });
}

void MenuAnimations::start() {
  show(electric_light, false);
  if (fire1) fire1->interactable = false;
  if (fire2) fire2->interactable = false;
  if (anim) anim->set_float(Anim::kParamEnergy, kFullEnergy);
}

void MenuAnimations::speed_up() {
  if (speed < 40) speed += 20;
}
void MenuAnimations::speed_down() {
  if (speed > -40) speed -= 20;
}
void MenuAnimations::turn_up() {
  if (turn < 40) turn += 20;
}
void MenuAnimations::turn_down() {
  if (turn > -40) turn -= 20;
}
// Strafing excludes walking and turning, so their targets go to 0 even when strafe is already at
// its limit of 20.
void MenuAnimations::strafe_up() {
  if (strafe < 20) strafe += 10;
  speed = 0;
  turn = 0;
}
void MenuAnimations::strafe_down() {
  if (strafe > -20) strafe -= 10;
  speed = 0;
  turn = 0;
}

void MenuAnimations::increase_weapon() {
  weapon = weapon == 0 ? 1 : weapon == 1 ? 2 : 0;
  set_weapon(weapon);
}

void MenuAnimations::decrease_weapon() {
  weapon = weapon == 0 ? 2 : weapon == 2 ? 1 : 0;
  set_weapon(weapon);
}

// Out-of-range numbers leave everything as it was; for 0 to 2 the models, layer weights and
// buttons change together. The first fire button works with either weapon, the second only with
// weapon 2.
void MenuAnimations::set_weapon(int w) {
  if (w < 0 || w > 2) return;
  weapon = w;
  show(weapon_a, w == 1);
  show(weapon_b, w == 2);
  if (anim) {
    anim->set_layer_weight(1, w == 1 ? 1.0f : 0.0f);
    anim->set_layer_weight(2, w == 2 ? 1.0f : 0.0f);
  }
  if (fire1) fire1->interactable = w != 0;
  if (fire2) fire2->interactable = w == 2;
}

void MenuAnimations::single_shot() {
  if (!anim) return;
  if (weapon == 2) {
    anim->set_layer_weight(3, 2.0f);
    anim->play(Anim::kStateShot, -1);
    if (auto* w = weapon_of(weapon_b)) w->shot();
  } else if (weapon == 1) {
    anim->set_layer_weight(1, 0.0f);
    anim->set_layer_weight(4, 2.0f);
    anim->play(Anim::kStateShotgun, -1);
    if (auto* w = weapon_of(weapon_a)) w->shot();
  }
}

void MenuAnimations::fire() {
  if (!anim) return;
  anim->set_layer_weight(3, 1.0f);
  anim->play(Anim::kStateFire, -1);
  if (auto* w = weapon_of(weapon_b)) w->fire();
}

// Signed angle in degrees between the robot's level heading and kRight; the callers test only its
// sign. With kRight as +x and kUp as +y, heading (0, 0, 1) gives 90 and (0, 0, -1) gives -90. A
// missing robot or a vertical heading gives 0, which counts as not looking away.
float MenuAnimations::lookaway_angle() const {
  if (!robot) return 0.0f;
  Vec3 forward = robot->transform().forward();
  forward.y = 0;
  if (glm::length(forward) < 1e-6f) return 0.0f;
  forward = glm::normalize(forward);
  float unsigned_angle = glm::degrees(std::acos(glm::clamp(glm::dot(forward, kRight), -1.0f, 1.0f)));
  return glm::dot(kUp, glm::cross(forward, kRight)) < 0 ? -unsigned_angle : unsigned_angle;
}

bool MenuAnimations::flying() const { return anim && anim->get_bool(Anim::kParamFly); }

void MenuAnimations::land_for_fly_hit() {
  if (!robot) return;
  Vec3 p = robot->transform().position();
  robot->transform().set_position({p.x, kFlyHitHeight, p.z});
}

// Scatters in x and y only, around the robot, or around the origin without one; hit() asks for
// height 1.25 and range 0.1, so y lands 1.15 to 1.35 above the robot's position.
Vec3 MenuAnimations::hit_point(float height, float y_range) const {
  float x = Random::range(-0.1f, 0.1f);
  float y = Random::range(-y_range, y_range);
  Vec3 base = robot ? robot->transform().position() : Vec3(0.0f);
  return base + Vec3(x, height + y, 0.0f);
}

void MenuAnimations::spawn_impact(Vec3 at) {
  if (!impact) return;
  Quat r = robot ? robot->transform().rotation() : Quat(1, 0, 0, 0);
  scene().instantiate(impact, at, r, nullptr, "impact");
}

void MenuAnimations::hit() {
  if (!anim) return;
  anim->set_integer(Anim::kParamIdle, 0);
  Vec3 at = hit_point(1.25f, 0.1f);
  if (laser1) {
    new_laser = scene().instantiate(laser1, at, quat_from_euler({0, 0, 1}), nullptr, "laser1").handle();
    destroy(*new_laser, 0.1f);
  }
  spawn_impact(at);
  bool away = lookaway_angle() < 0;
  if (flying()) {
    land_for_fly_hit();
    anim->play(away ? Anim::kStateFlyHitBackwards : Anim::kStateFlyHitForward, hit_layer());
  } else {
    anim->play(away ? Anim::kStateHitForward : Anim::kStateHitBackwards, weapon >= 2 ? 2 : -1);
  }
  // Ten hits take the full energy of 100 to 0, which is under the limit of 1 that update() tests.
  anim->set_float(Anim::kParamEnergy, anim->get_float(Anim::kParamEnergy) - 10.0f);
}

void MenuAnimations::multi_hit() {
  if (!anim) return;
  anim->set_integer(Anim::kParamIdle, 0);
  start_routine(multi_hit_routine());
  if (flying()) {
    land_for_fly_hit();
    anim->play(Anim::kStateElectrocuted, hit_layer());
  } else {
    anim->play(Anim::kStateMultiHit, hit_layer());
  }
}

Routine MenuAnimations::multi_hit_routine() {
  float timer = 0;
  while (true) {
    Vec3 at = hit_point(1.0f, 0.35f);
    // A draw below 18 out of 50 spawns a beam on about 36 percent of the frames, while the impact
    // below is requested on every frame.
    if (Random::range(0.0f, 50.0f) < 18.0f && laser2)
      new_laser = scene().instantiate(laser2, at, quat_from_euler({0, 0, 1}), nullptr, "laser2").handle();
    if (new_laser) destroy(*new_laser, 0.1f);
    spawn_impact(at);
    if (anim) anim->set_float(Anim::kParamEnergy, anim->get_float(Anim::kParamEnergy) - 0.5f);
    // The loop passes once a frame for about two seconds and drains 0.5 each pass, so at 60 frames
    // a second it costs about 60 energy.
    timer += Time::delta_time();
    if (timer >= 2.0f) {
      co_await wait_frame();
      co_return;
    }
    co_await wait_frame();
  }
}

void MenuAnimations::taser() {
  if (anim) anim->set_integer(Anim::kParamIdle, 0);
  start_routine(taser_sequence());
}

Routine MenuAnimations::taser_sequence() {
  Vec3 at = hit_point(1.0f, 0.2f);
  // Held locally rather than in new_laser, so hits during the wait cannot replace the beam this
  // sequence has to destroy.
  Handle<GameObject> beam;
  if (laser3) beam = scene().instantiate(laser3, at, quat_from_euler({0, 0, 1}), nullptr, "laser3").handle();
  if (anim) {
    anim->play(Anim::kStateElectrocuted, -1);
    anim->set_float(Anim::kParamEnergy, anim->get_float(Anim::kParamEnergy) - 34.0f);
  }
  show(electric_light, true);
  co_await wait_seconds(1.3f);
  show(electric_light, false);
  if (beam) destroy(*beam);
}

void MenuAnimations::jump() {
  if (!anim) return;
  // Only a positive speed selects the running jump. set_weapon() gives layer 2 full weight just
  // for weapon 2, hence the other jumps use layer 0.
  anim->play(speed > 0 ? Anim::kStateRunJump : Anim::kStateJump, weapon == 2 ? 2 : 0);
}

void MenuAnimations::special1() {
  if (anim) anim->play(Anim::kStateSpecial1, -1);
}
void MenuAnimations::special2() {
  if (anim) anim->play(Anim::kStateSpecial2, -1);
}

Routine MenuAnimations::revive() {
  co_await wait_seconds(2.0f);
  if (anim) anim->set_float(Anim::kParamEnergy, kFullEnergy);
}

void MenuAnimations::update() {
  if (!anim) return;
  float dt = Time::delta_time();
  // Each frame covers a quarter of the remaining gap, so with a target of 20 the blend goes 0, 5,
  // 8.75 and nears it gradually.
  anim->set_float(Anim::kParamSpeed, glm::mix(anim->get_float(Anim::kParamSpeed), speed, 0.25f));
  anim->set_float(Anim::kParamTurn, glm::mix(anim->get_float(Anim::kParamTurn), turn, 0.35f));
  anim->set_float(Anim::kParamStrafe, glm::mix(anim->get_float(Anim::kParamStrafe), strafe, 0.35f));
  if (robot) {
    robot->transform().rotate({0.0f, -110.0f * Input::axis("Horizontal") * dt, 0.0f});
    robot->transform().rotate({0.0f, -2.5f * turn * dt, 0.0f});
  }
  // Exact float tests work because the buttons move these values in whole steps from 0.
  // counter_stop begins at 0, so the first idle variation comes as soon as some idle time has
  // passed.
  if (speed == 0 && turn == 0 && strafe == 0 && weapon == 0) {
    counter += dt;
    if (counter > counter_stop) {
      anim->set_integer(Anim::kParamIdle, Random::range(1, 8));
      counter_stop = Random::range(1.0f, 3.0f);
      counter = 0;
    }
  } else {
    anim->set_integer(Anim::kParamIdle, 0);
  }
  if (anim->get_float(Anim::kParamEnergy) < 1.0f) {
    ++revivals_started;
    start_routine(revive());
  }
  anim->set_bool(Anim::kParamLookAway, lookaway_angle() < 0);
}

}  // namespace mf::showroom
