#pragma once
// The ad objects a scene holds: the primary adapter (kept across loads; a later copy removes
// itself) and, in scenes that show ads, the ad manager.

#include "platform/scene.h"

namespace mf {

class AdsPlugin;
class CustomAdManager;

AdsPlugin& add_ads_plugin(Scene& scene);
// The adapter and the ad manager, for a scene that shows ads (the game scene).
CustomAdManager& add_ad_objects(Scene& scene);

}  // namespace mf
