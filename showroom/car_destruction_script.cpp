/*
 * Activates the optional wreck, leaves it without a parent, then deactivates its own object.
 */
#include "showroom/car_destruction_script.h"

namespace mf::showroom {

void CarDestructionScript::take_damage(float /*damage_amount*/) {
  if (wrecked_car) {
    wrecked_car->set_active(true);
    wrecked_car->transform().set_parent(nullptr, true);
  }
  object().set_active(false);
}

}  // namespace mf::showroom
