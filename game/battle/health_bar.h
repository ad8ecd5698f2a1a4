#pragma once
// A unit's health bar after a hit: the fill follows health / max_health, and at death the bar and
// its canvas hide. Shared by the melee and the ranged units.

#include <cstdint>

#include "platform/handle.h"
#include "platform/ui.h"

namespace mf {

// Shows `health` out of `max_health` on the bar; returns true when the unit is dead (health <= 0),
// after the bar (fill 0) and its canvas were hidden.
inline bool show_health(std::int32_t health, std::int32_t max_health, const Handle<Image>& bar_field,
                        const Handle<GameObject>& health_canvas) {
  Image* bar = bar_field.get();
  if (bar && max_health != 0) bar->fill_amount = static_cast<float>(health) / static_cast<float>(max_health);
  if (health > 0) return false;
  if (bar) {
    bar->fill_amount = 0;
    bar->object().set_active(false);
  }
  if (GameObject* canvas = health_canvas.get()) canvas->set_active(false);
  return true;
}

}  // namespace mf
