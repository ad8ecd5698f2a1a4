#include "game/settings/play_sfx_on_start.h"

#include "game/settings/global_audio_player.h"

namespace mf {

void PlaySFXOnStart::start() { GlobalAudioPlayer::play_sfx_at_position(sfx, transform().position(), &transform()); }

}  // namespace mf
