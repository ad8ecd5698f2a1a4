#include "showroom/poses.h"

#include <string>

#include "platform/animation.h"
#include "platform/random.h"

namespace mf::showroom {

Poses::Poses() {
  for (std::size_t i = 0; i < posename.size(); ++i) {
    std::string number = std::to_string(i + 1);
    posename[i] = "TR_pose" + std::string(number.size() < 2 ? 1 : 0, '0') + number;
  }
}

void Poses::start() {
  int count = static_cast<int>(posename.size());
  // A negative pose would index before the list: it is treated like any number off the list.
  if (pose >= count || pose < 0) pose = Random::range(0, count);
  if (auto* animator = get<Animator>()) animator->play(posename[static_cast<std::size_t>(pose)], 0);
}

}  // namespace mf::showroom
