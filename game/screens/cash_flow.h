#pragma once
// A burst of coin pictures flying from one point of the screen to another, once per press of
// its button. Purely visual: it pays nothing.

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/scene.h"

namespace mf {

class Button;

class CashFlow : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kNeedleRotation = "getNedleRotation";
  };

  Handle<GameObject> starting_point;  // coins start under this object
  Handle<GameObject> ending_point;    // and fly to its world position
  Template animated_cash_prefab;
  int cash_to_spawn = 5;   // the burst holds cash_to_spawn + 1 coins
  float anim_speed = 1.0f;  // seconds of one coin's flight
  Handle<Button> button;

  void awake() override;
  void on_enable() override;

  void get_needle_rotation();

 private:
  Routine burst();
};

}  // namespace mf
