/*
 * Passes its own transform as the parent, so the placed sound moves with this object.
 */
#include "game/settings/play_sfx_on_start.h"

namespace mf {

void PlaySFXOnStart::start() {
  if (AudioPlayer* p = player.get()) p->play_sfx_at_position(sfx, transform().position(), &transform());
}

}  // namespace mf
