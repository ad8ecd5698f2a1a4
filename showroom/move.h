#pragma once
// A waypoint follower: eases towards each point and orientation in turn, covering 1 % of the way
// per frame; after the last point it returns to the first and stays there.

#include <vector>

#include "platform/object.h"

namespace mf::showroom {

class Move : public Component {
 public:
  std::vector<Vec3> points;
  std::vector<Vec3> orients;  // Euler angles, degrees
  float accuracy = 0.01f;     // squared distance that counts as arrived
  Vec3 current_position{0.0f}, target_position{0.0f}, target_orientation{0.0f};
  int indexp = 0, indexo = 0;

  static constexpr float kFactor = 0.01f;

  void start() override;
  void update() override;
};

}  // namespace mf::showroom
