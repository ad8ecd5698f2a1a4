/*
 * Reads the stored switch on every call, so a flip counts from the next tick.
 */
#include "game/settings/haptic_tick.h"

#include "game/progress/switches.h"
#include "platform/haptics.h"

namespace mf {

void haptic_tick() {
  if (switches::vibration() == 1) Haptics::heavy_impact();
}

}  // namespace mf
