#pragma once
// Wreck swap: on damage the intact model hides and its wreck shows in its place.

#include "platform/handle.h"
#include "platform/object.h"

namespace mf::showroom {

class CarDestructionScript : public Component {
 public:
  Handle<GameObject> wreckedCar;  // may be empty

  void TakeDamage(float damageAmount);
};

}  // namespace mf::showroom
