#pragma once
// A display robot that holds one of 24 poses; a pose number past the list picks one at random.

#include <array>
#include <string>

#include "platform/object.h"

namespace mf::showroom {

class poses : public Component {
 public:
  poses();

  int pose = 0;
  std::array<std::string, 24> posename;  // "TR_pose01" .. "TR_pose24"

  void start() override;
};

}  // namespace mf::showroom
