#pragma once
// The sounds and ad calls of one game scene, on one component that the scene's builder
// connects and hands to the components that play or show them (a unit gets its army's).
// A component that was handed none plays and shows nothing.

#include "game/hooks/ads_hooks.h"
#include "game/hooks/sound_hooks.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class GameHooks : public Component {
 public:
  SoundHooks sound;
  AdHooks ads;
};

inline const SoundHooks& sound_of(const Handle<GameHooks>& hooks) {
  static const SoundHooks unconnected;
  return hooks ? hooks->sound : unconnected;
}

inline const AdHooks& ads_of(const Handle<GameHooks>& hooks) {
  static const AdHooks unconnected;
  return hooks ? hooks->ads : unconnected;
}

}  // namespace mf
