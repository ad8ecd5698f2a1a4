/*
 * Runs one endless routine: wander() picks a random point and times, then waits for walk() to move
 * there frame by frame, switch the walking flag off and rest. The Animator is optional, and both
 * routines work without it.
 */
#include "showroom/alien_move.h"

#include "platform/animation.h"
#include "platform/random.h"
#include "platform/time.h"
#include "showroom/robot_animator.h"

namespace mf::showroom {

using Anim = RobotAnimatorNames;

void AlienMove::awake() {
  character = object().handle();
  if (!animator) animator = get<Animator>();
}

void AlienMove::start() {
  walk_target = transform().position();
  start_routine(wander());
}

Routine AlienMove::wander() {
  while (true) {
    Vec3 target{Random::range(top_left_bound.x, bottom_right_bound.x),
                Random::range(top_left_bound.y, bottom_right_bound.y),
                Random::range(top_left_bound.z, bottom_right_bound.z)};
    // walk_target still holds the previous target here, so this must come before the assignment
    // below. Going from x = -3 to -5 mirrors the character.
    transform().local_scale = target.x < walk_target.x ? Vec3(-1, 1, 1) : Vec3(1, 1, 1);
    walk_target = target;
    float move_time = Random::range(min_move_time, max_move_time);
    float wait_time = Random::range(min_wait_time, max_wait_time);
    // Starts from the actual position because the last frame of a walk stops just short of its
    // target; starting from the target would jump.
    co_await walk(move_time, wait_time, transform().position(), target);
  }
}

Routine AlienMove::walk(float move_time, float wait_time, Vec3 from, Vec3 to) {
  ++walks_started;
  if (animator) animator->set_bool(Anim::kParamWalking, true);
  float elapsed = 0;
  while (elapsed < move_time) {
    transform().set_position(glm::mix(from, to, elapsed / move_time));
    elapsed += Time::delta_time();
    co_await wait_frame();
  }
  if (animator) animator->set_bool(Anim::kParamWalking, false);
  // A walk with no move time and no wait would spin for ever inside one frame.
  co_await wait_seconds(wait_time);
  if (move_time <= 0 && wait_time <= 0) co_await wait_frame();
}

}  // namespace mf::showroom
