#pragma once
// A display robot that plays one animation, picked at start from a fixed list by its weapon and
// whether it flies.

#include <array>
#include <string>

#include "platform/object.h"

namespace mf::showroom {

class AllAnimations : public Component {
 public:
  AllAnimations();

  int weapon = 0;    // 0..2
  bool fly = false;
  int anim = 0;      // the chosen index into `anim_names`
  std::array<std::string, 11> anim_names;

  void start() override;
};

}  // namespace mf::showroom
