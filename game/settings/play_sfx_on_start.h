#pragma once
// Plays a named effect where its object stands, as soon as the object starts, on the effects
// player its scene hands it (nothing while there is none).

#include <string>

#include "game/settings/audio_player.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class PlaySFXOnStart : public Component {
 public:
  std::string sfx;
  Handle<AudioPlayer> player;

  void start() override;
};

}  // namespace mf
