#pragma once
// A spinning pick-up of the robot demo: when the player robot walks into its trigger it swaps
// some of the robot's parts and may hand over a weapon, then vanishes.

#include "platform/handle.h"
#include "platform/object.h"
#include "showroom/scoreboard.h"

namespace mf::showroom {

class PickPart : public Component {
 public:
  // Per part kind: 0 leaves it, k in 1..6 switches it to family k - 1. Weapon: 0 none, 1 or 2.
  int head = 0, arms = 0, body = 0, legs = 0, weapon = 0;
  bool taken = false;  // the robot has touched it
  Handle<Scoreboard> scoreboard;  // counts the pick-up when taken (none: nobody counts)

  static constexpr float kWeaponDelay = 0.5f;  // seconds a weapon pick-up stays for the grab

  void start() override;
  void update() override;
  void on_trigger_enter(Collider& other) override;
};

}  // namespace mf::showroom
