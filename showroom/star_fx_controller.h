#pragma once
// Reveals star effects one by one, one every `delay` seconds, until `ea` stars are shown; the
// down-arrow key replays the reveal. The instance that woke last is the shared one that
// vfxController sets the star count of.

#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace mf::showroom {

class starFxController : public Component {
 public:
  static Handle<starFxController> myStarFxController;  // the instance that woke last

  std::vector<Handle<GameObject>> starFX;
  int ea = 3;            // stars to reveal
  int currentEa = 0;
  float delay = 0.5f;    // seconds between two stars
  float currentDelay = 0;
  bool isEnd = false;

  void awake() override;
  void start() override;
  void update() override;
  void Reset();
};

}  // namespace mf::showroom
