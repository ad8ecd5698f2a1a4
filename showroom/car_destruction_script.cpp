#include "showroom/car_destruction_script.h"

namespace mf::showroom {

void CarDestructionScript::TakeDamage(float /*damageAmount*/) {
  if (wreckedCar) {
    wreckedCar->set_active(true);
    wreckedCar->transform().set_parent(nullptr, true);
  }
  object().set_active(false);
}

}  // namespace mf::showroom
