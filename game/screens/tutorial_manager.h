#pragma once
// The tutorial overlay: hints shown and hidden on timers by the tutorial's own buttons; step 5
// ends it. While it is shown, the objects of disableObj are hidden.

#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class MYtutorialManager : public Component {
 public:
  static constexpr int kLastStep = 5;
  static constexpr float kDelay = 2.0f;

  Handle<GameObject> TutorialCanves;
  std::vector<Handle<GameObject>> disableObj;
  std::vector<Handle<GameObject>> TutorialBts;  // step hints 0..5

  void on_enable() override;
  void on_disable() override;

  void EnableBTN(int id);
  void DisableTutorial(int id);

 private:
  Routine enable_step(int id);
  Routine disable_step(int id);
  Routine finish();
  GameObject* step(int id);
};

}  // namespace mf
