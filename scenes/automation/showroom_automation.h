#pragma once
// What the automation interface reads from the showroom scenes: the state fields of the
// customiser, its drums and animation panel, or of the demo's robot, dummies, pick-ups and
// display robots, and the animation parameters of the robots.

#include "platform/automation.h"
#include "platform/object.h"

namespace mf {

class Animator;

// Sits in a showroom scene and writes its dump fields while the scene lives.
class ShowroomProbe : public Component {
 public:
  void awake() override;
  void on_destroy() override;

 private:
  Automation::SectionId section_ = 0;
};

void write_showroom_dump(Json& out);
// Every parameter of an animator by name, with the state of each layer and its weight.
Json animator_dump(const Animator& animator);

}  // namespace mf
