/*
 * Steps a dummy from alive to dead to corpse. hit() and multi_hit() lower life, push the body and
 * start a reaction; update() notices life at 0 or below, calls die(), and then waits for the body
 * to stop. look_away is refreshed by update(), and the hit and death reactions read it, so they
 * use the facing found there last.
 */
#include "showroom/enemy.h"

#include <cmath>

#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "showroom/robot_animator.h"

namespace mf::showroom {

using Anim = RobotAnimatorNames;

void Enemy::start() {
  anim = get<Animator>();
  rigid = get<Rigidbody>();
  player = scene().find_with_tag("Player");
  alive = true;
  if (weapon == 2 && anim) anim->set_layer_weight(1, 1.0f);
}

Quat Enemy::rotation_towards_player() const {
  Vec3 to = player->transform().position() - transform().position();
  // Standing on the same spot gives no direction to look along, so the current rotation is kept.
  if (glm::length(to) < 1e-5f) return transform().rotation();
  return look_rotation(to);
}

void Enemy::look_at_player() {
  if (player) transform().set_rotation(rotation_towards_player());
}

void Enemy::hit() {
  if (!alive) return;
  if (scoreboard) scoreboard->count_hit();
  // Read before look_at_player() turns the dummy, so the push follows the facing it had when
  // struck.
  Vec3 forward = transform().forward();
  if (!look_away) {
    if (anim) anim->play(Anim::kStateHitBackwards, weapon - 1);
    if (rigid) rigid->set_velocity(forward * -2.0f);
  } else {
    if (anim) anim->play(Anim::kStateHitForward, weapon - 1);
    if (rigid) rigid->set_velocity(forward * 2.0f);
  }
  look_at_player();
  life -= kShotDamage;
}

void Enemy::multi_hit() {
  if (!alive) return;
  if (scoreboard) scoreboard->count_hit();
  if (anim) anim->set_bool(Anim::kParamHit, true);
  flinching = true;
  counter = 0;
  if (rigid) rigid->set_velocity(transform().forward() * (look_away ? 1.0f : -1.0f));
  life -= kBurstFrameDamage;
}

void Enemy::die() {
  alive = false;
  if (anim) anim->set_layer_weight(1, 0.0f);
  if (look_away) {
    if (player) transform().set_rotation(player->transform().rotation());
    if (rigid) rigid->add_force(transform().forward() * 8.0f, ForceMode::VelocityChange);
    if (anim) anim->play(Anim::kStateDieForward, -1);
  } else {
    look_at_player();
    if (rigid) rigid->add_force(transform().forward() * -8.0f, ForceMode::VelocityChange);
    if (anim) anim->play(Anim::kStateDieBackwards, -1);
  }
  counter = 0;
}

void Enemy::update() {
  if (alive) {
    if (life <= 0) die();
    if (player) {
      Vec3 away = transform().position() - player->transform().position();
      Vec3 forward = transform().forward();
      float lengths = glm::length(away) * glm::length(forward);
      // The clamp keeps rounding from pushing the cosine outside the domain of acos. With the
      // player at the origin, the dummy at (0, 0, 5) and forward (0, 0, 1), the angle is 0 and
      // look_away is true.
      float angle = lengths > 1e-6f ? glm::degrees(std::acos(glm::clamp(glm::dot(away, forward) / lengths, -1.0f, 1.0f)))
                                    : 0.0f;
      look_away = angle < 90.0f;
    }
    if (flinching) {
      counter += Time::delta_time();
      if (player) transform().set_rotation(glm::slerp(transform().rotation(), rotation_towards_player(), kTurnFactor));
      if (counter > kFlinchTime) {
        flinching = false;
        if (anim) anim->set_bool(Anim::kParamHit, false);
        counter = 0;
      }
    }
    // Also ends the update that called die(), so the rest test below first runs on a later one.
    return;
  }
  if (corpse || !rigid) return;
  if (rigid->velocity() == Vec3(0.0f)) {
    if (auto* collider = get<Collider>()) collider->set_enabled(false);
    rigid->sleep();
    corpse = true;
  }
}

}  // namespace mf::showroom
