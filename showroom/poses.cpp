#include "showroom/poses.h"

#include <string>

#include "platform/animation.h"
#include "platform/random.h"

namespace mf::showroom {

Poses::Poses() {
  for (std::size_t i = 0; i < pose_names.size(); ++i) {
    std::string number = std::to_string(i + 1);
    pose_names[i] = "TR_pose" + std::string(number.size() < 2 ? 1 : 0, '0') + number;
  }
}

void Poses::start() {
  int count = static_cast<int>(pose_names.size());
  // A negative pose would index before the list: it is treated like any number off the list.
  if (pose >= count || pose < 0) pose = Random::range(0, count);
  if (auto* animator = get<Animator>()) animator->play(pose_names[static_cast<std::size_t>(pose)], 0);
}

}  // namespace mf::showroom
