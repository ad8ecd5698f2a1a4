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
  Handle<GameObject> startingPoint;  // coins start under this object
  Handle<GameObject> Endingpoint;    // and fly to its world position
  Template animatedCashPrefab;
  int nocashToSpwn = 5;   // the burst holds nocashToSpwn + 1 coins
  float Animspeed = 1.0f;  // seconds of one coin's flight
  Handle<Button> button;

  void awake() override;
  void on_enable() override;

  void getNedleRotation();

 private:
  Routine burst();
};

}  // namespace mf
