#pragma once
// Wreck swap: on damage the intact model hides and its wreck shows in its place.

#include "platform/handle.h"
#include "platform/object.h"

namespace mf::showroom {

class CarDestructionScript : public Component {
 public:
  Handle<GameObject> wrecked_car;  // may be empty

  void take_damage(float damage_amount);
};

}  // namespace mf::showroom
