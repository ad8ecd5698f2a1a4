#pragma once
// The robot demo's answer to a hit or a pick-up: it counts the dummies' hits and the pick-ups
// taken, writes both counts into its label, and Lights its backing for a moment on each count
// (red for a hit, gold for a pick-up), so that a player sees every shot that lands.

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace mf::showroom {

class Scoreboard : public Component {
 public:
  Handle<Label> text;     // "HITS n   PICK-UPS m"
  Handle<Image> backing;  // flashes, then fades back to its colour at start
  int hits = 0;
  int pickups = 0;

  static constexpr float kFlashSeconds = 0.35f;
  static constexpr Vec4 kHitFlash{0.95f, 0.25f, 0.3f, 0.95f};
  static constexpr Vec4 kPickupFlash{0.95f, 0.75f, 0.2f, 0.95f};

  void start() override;
  void update() override;
  // One landed shot or one frame of a burst on a live dummy.
  void count_hit();
  void count_pickup();
  // 1 at a count, falling to 0 over kFlashSeconds.
  float flash() const { return flash_left_ / kFlashSeconds; }

 private:
  void show();
  Vec4 rest_colour_{0.0f};
  Vec4 flash_colour_{0.0f};
  float flash_left_ = 0;
};

}  // namespace mf::showroom
