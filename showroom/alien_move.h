#pragma once
// A sideways-walking character that wanders for ever between random points inside a box, facing
// its walking direction by mirroring its scale, and rests between walks.

#include "platform/handle.h"
#include "platform/object.h"

namespace mf {
class Animator;
}

namespace mf::showroom {

class AlienMove : public Component {
 public:
  Vec3 m_TopLeftBound{0.0f}, m_BottomRightBound{0.0f};
  float m_MinMoveTime = 2.0f, m_MaxMoveTime = 5.0f;  // seconds
  float m_MinWaitTime = 0.0f, m_MaxWaitTime = 2.0f;  // seconds
  Handle<Animator> m_Animator;
  Handle<GameObject> m_Transform;  // the character itself, taken on creation
  Vec3 m_Position{0.0f};           // where the current walk ends

  int walks_started = 0;  // for the dump and tests

  void awake() override;
  void start() override;

 private:
  Routine wander();
  Routine walk(float move_time, float wait_time, Vec3 from, Vec3 to);
};

}  // namespace mf::showroom
