/*
 * Counts a delay down frame by frame and switches on one star at each expiry; `reset` puts the
 * countdown back to the first star, at start and on the down key.
 */
#include "showroom/star_fx_controller.h"

#include "platform/input.h"
#include "platform/time.h"

namespace mf::showroom {

void StarFxController::start() { reset(); }

void StarFxController::reset() {
  for (std::size_t i = 0; i < 3 && i < star_fx.size(); ++i)
    if (star_fx[i]) star_fx[i]->set_active(false);
  current_angles = 0;
  at_end = false;
  current_delay = delay;
}

void StarFxController::update() {
  if (!at_end) {
    current_delay -= Time::delta_time();
    if (current_delay <= 0) {
      // With `ea` at 3 and a delay of 0.5, stars come at about 0.5, 1 and 1.5 seconds, and a
      // fourth expiry at 2 ends the reveal.
      if (current_angles == ea) {
        at_end = true;
        current_angles = 0;
        current_delay = delay;
      } else {
        current_delay = delay;
        // A count beyond the stars there are ends the reveal at the last one.
        if (current_angles >= 0 && static_cast<std::size_t>(current_angles) < star_fx.size()) {
          if (star_fx[static_cast<std::size_t>(current_angles)]) star_fx[static_cast<std::size_t>(current_angles)]->set_active(true);
          ++current_angles;
        } else {
          at_end = true;
          current_angles = 0;
        }
      }
    }
  }
  if (Input::key_down("down")) reset();
}

}  // namespace mf::showroom
