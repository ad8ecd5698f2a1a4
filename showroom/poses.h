#pragma once
// A display robot that holds one of 24 Poses; a pose number past the list picks one at random.

#include <array>
#include <string>

#include "platform/object.h"

namespace mf::showroom {

class Poses : public Component {
 public:
  Poses();

  int pose = 0;
  std::array<std::string, 24> pose_names;  // "TR_pose01" .. "TR_pose24"

  void start() override;
};

}  // namespace mf::showroom
