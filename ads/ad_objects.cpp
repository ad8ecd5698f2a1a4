/*
 * Builds each ad component on its own newly created scene object, the adapter first, then the
 * manager.
 */
#include "ads/ad_objects.h"

#include "ads/ads_plugin.h"
#include "ads/custom_ad_manager.h"

namespace mf {

AdsPlugin& add_ads_plugin(Scene& scene) { return scene.create("AdsPlugin").add<AdsPlugin>(); }

CustomAdManager& add_ad_objects(Scene& scene) {
  add_ads_plugin(scene);
  return scene.create("CustomAdmanager").add<CustomAdManager>();
}

}  // namespace mf
