#pragma once
// What the automation interface reads from the component lab: the countdown, the popup's count,
// whether the robot's animator has let go and whether the car is a wreck.

#include "platform/automation.h"
#include "platform/object.h"

namespace mf {

// Sits in the lab and writes its dump fields while the scene lives.
class LabProbe : public Component {
 public:
  void awake() override;
  void on_destroy() override;

 private:
  Automation::SectionId section_ = 0;
};

}  // namespace mf
