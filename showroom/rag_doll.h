#pragma once
// Ragdoll release: after a random 1 to 4 s the object's animator is switched off, so its
// physics bodies take over and it collapses.

#include "platform/object.h"

namespace mf::showroom {

class RagDoll : public Component {
 public:
  float time = 0;     // seconds before the release, drawn at start
  float counter = 0;  // seconds so far

  void start() override;
  void update() override;
};

}  // namespace mf::showroom
