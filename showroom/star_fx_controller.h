#pragma once
// Reveals star effects one by one, one every `delay` seconds, until `ea` stars are shown; the
// down-arrow key replays the reveal. Its scene hands it to the VfxController that sets its star
// count.

#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace mf::showroom {

class StarFxController : public Component {
 public:
  std::vector<Handle<GameObject>> star_fx;
  int ea = 3;            // stars to reveal
  int current_angles = 0;
  float delay = 0.5f;    // seconds between two stars
  float current_delay = 0;
  bool at_end = false;

  void start() override;
  void update() override;
  void reset();
};

}  // namespace mf::showroom
