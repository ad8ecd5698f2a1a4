/*
 * Counts hits and pick-ups and turns each count into new label text and a short colour flash,
 * which the frame update fades back to the colour saved at start.
 */
#include "showroom/scoreboard.h"

#include <algorithm>
#include <string>

#include "platform/time.h"

namespace mf::showroom {

void Scoreboard::start() {
  if (backing) rest_colour_ = backing->color;
  show();
}

void Scoreboard::count_hit() {
  ++hits;
  flash_colour_ = kHitFlash;
  flash_left_ = kFlashSeconds;
  show();
}

void Scoreboard::count_pickup() {
  ++pickups;
  flash_colour_ = kPickupFlash;
  flash_left_ = kFlashSeconds;
  show();
}

void Scoreboard::update() {
  if (flash_left_ <= 0) return;
  // Clamped to exactly 0, so the last mix gives back the pure rest colour.
  flash_left_ = std::max(0.0f, flash_left_ - Time::delta_time());
  if (backing) backing->color = glm::mix(rest_colour_, flash_colour_, flash());
}

void Scoreboard::show() {
  if (text) text->text = "HITS " + std::to_string(hits) + "   PICK-UPS " + std::to_string(pickups);
  if (backing && flash_left_ > 0) backing->color = flash_colour_;
}

}  // namespace mf::showroom
