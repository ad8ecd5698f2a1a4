#include "showroom/move.h"

#include <algorithm>

namespace mf::showroom {

void Move::start() {
  if (!points.empty()) target_position = points[0];
  if (!orients.empty()) target_orientation = orients[0];
  indexp = indexo = 0;
}

void Move::update() {
  if (points.empty()) return;
  current_position = transform().position();
  Vec3 to = target_position - current_position;
  if (glm::dot(to, to) < accuracy) {
    int n = indexp + 1;
    if (n == static_cast<int>(points.size())) {
      target_position = points[0];
    } else {
      indexp = n;
      target_position = points[static_cast<std::size_t>(n)];
    }
    // The orientation list wraps with the length of the points, as the positions do; a shorter
    // list keeps its last entry rather than reading past its end.
    int m = indexo + 1;
    if (m == static_cast<int>(points.size())) {
      if (!orients.empty()) target_orientation = orients[0];
    } else {
      indexo = m;
      if (!orients.empty()) target_orientation = orients[std::min<std::size_t>(static_cast<std::size_t>(m), orients.size() - 1)];
    }
  }
  transform().set_position(glm::mix(current_position, target_position, kFactor));
  Quat current = transform().rotation();
  Quat target = quat_from_euler(target_orientation);
  if (glm::dot(current, target) < 0) target = -target;
  transform().set_rotation(glm::normalize(glm::lerp(current, target, kFactor)));
}

}  // namespace mf::showroom
