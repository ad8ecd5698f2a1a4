#pragma once
// The game screen's ad calls (game/hooks/ads_hooks.h) go to the ad manager that is
// `CustomAdManager::instance` at the moment of the call; without one they show nothing. The game
// and the ads know nothing of each other: this is where they meet.

namespace mf::scenes {

void connect_ad_hooks();

}  // namespace mf::scenes
