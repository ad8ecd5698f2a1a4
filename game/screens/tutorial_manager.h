#pragma once
// The tutorial overlay: hints shown and hidden on timers by the tutorial's own buttons; step 5
// ends it. While it is shown, the objects of disabled_object are hidden.

#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class TutorialManager : public Component {
 public:
  // The names that leave the program; logs use them as they are, whatever the code is called.
  struct Names {
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogNoStep = "tutorial: no step ";
  };

  static constexpr int kLastStep = 5;
  static constexpr float kDelay = 2.0f;

  Handle<GameObject> tutorial_canvas;
  std::vector<Handle<GameObject>> disabled_object;
  std::vector<Handle<GameObject>> tutorial_buttons;  // step hints 0..5

  void on_enable() override;
  void on_disable() override;

  void enable_button(int id);
  void disable_tutorial(int id);

 private:
  Routine enable_step(int id);
  Routine disable_step(int id);
  Routine finish();
  GameObject* step(int id);
};

}  // namespace mf
