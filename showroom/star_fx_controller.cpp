#include "showroom/star_fx_controller.h"

#include "platform/input.h"
#include "platform/time.h"

namespace mf::showroom {

Handle<starFxController> starFxController::myStarFxController;

void starFxController::awake() { myStarFxController = this; }

void starFxController::start() { Reset(); }

void starFxController::Reset() {
  for (std::size_t i = 0; i < 3 && i < starFX.size(); ++i)
    if (starFX[i]) starFX[i]->set_active(false);
  currentEa = 0;
  isEnd = false;
  currentDelay = delay;
}

void starFxController::update() {
  if (!isEnd) {
    currentDelay -= Time::delta_time();
    if (currentDelay <= 0) {
      if (currentEa == ea) {
        isEnd = true;
        currentEa = 0;
        currentDelay = delay;
      } else {
        currentDelay = delay;
        // A count beyond the stars there are ends the reveal at the last one.
        if (currentEa >= 0 && static_cast<std::size_t>(currentEa) < starFX.size()) {
          if (starFX[static_cast<std::size_t>(currentEa)]) starFX[static_cast<std::size_t>(currentEa)]->set_active(true);
          ++currentEa;
        } else {
          isEnd = true;
          currentEa = 0;
        }
      }
    }
  }
  if (Input::key_down("down")) Reset();
}

}  // namespace mf::showroom
