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
  Vec3 top_left_bound{0.0f}, bottom_right_bound{0.0f};
  float min_move_time = 2.0f, max_move_time = 5.0f;  // seconds
  float min_wait_time = 0.0f, max_wait_time = 2.0f;  // seconds
  Handle<Animator> animator;
  Handle<GameObject> character;  // the character itself, taken on creation
  Vec3 walk_target{0.0f};           // where the current walk ends

  int walks_started = 0;  // for the dump and tests

  void awake() override;
  void start() override;

 private:
  Routine wander();
  Routine walk(float move_time, float wait_time, Vec3 from, Vec3 to);
};

}  // namespace mf::showroom
