#pragma once
// The game screen's ad calls (game/hooks/ads_hooks.h) go to the ad manager the game scene's
// builder made; once it is gone (its scene unloaded) they show nothing. The game and the ads
// know nothing of each other: this is where they meet.

namespace mf {
class CustomAdManager;
struct AdHooks;
}  // namespace mf

namespace mf::scenes {

void connect_ad_hooks(AdHooks& hooks, CustomAdManager& manager);

}  // namespace mf::scenes
