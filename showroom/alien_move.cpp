#include "showroom/alien_move.h"

#include "platform/animation.h"
#include "platform/random.h"
#include "platform/time.h"

namespace mf::showroom {

void AlienMove::awake() {
  m_Transform = object().handle();
  if (!m_Animator) m_Animator = get<Animator>();
}

void AlienMove::start() {
  m_Position = transform().position();
  start_routine(wander());
}

Routine AlienMove::wander() {
  while (true) {
    Vec3 target{Random::range(m_TopLeftBound.x, m_BottomRightBound.x),
                Random::range(m_TopLeftBound.y, m_BottomRightBound.y),
                Random::range(m_TopLeftBound.z, m_BottomRightBound.z)};
    transform().local_scale = target.x < m_Position.x ? Vec3(-1, 1, 1) : Vec3(1, 1, 1);
    m_Position = target;
    float move_time = Random::range(m_MinMoveTime, m_MaxMoveTime);
    float wait_time = Random::range(m_MinWaitTime, m_MaxWaitTime);
    co_await walk(move_time, wait_time, transform().position(), target);
  }
}

Routine AlienMove::walk(float move_time, float wait_time, Vec3 from, Vec3 to) {
  ++walks_started;
  if (m_Animator) m_Animator->set_bool("IsWalking", true);
  float elapsed = 0;
  while (elapsed < move_time) {
    transform().set_position(glm::mix(from, to, elapsed / move_time));
    elapsed += Time::delta_time();
    co_await wait_frame();
  }
  if (m_Animator) m_Animator->set_bool("IsWalking", false);
  // A walk with no move time and no wait would spin for ever inside one frame.
  co_await wait_seconds(wait_time);
  if (move_time <= 0 && wait_time <= 0) co_await wait_frame();
}

}  // namespace mf::showroom
