#include "scenes/ad_hooks.h"

#include "ads/custom_ad_manager.h"
#include "game/hooks/ads_hooks.h"

namespace mf::scenes {

namespace {

template <void (CustomAdManager::*Operation)()>
void call_instance() {
  if (CustomAdManager* m = CustomAdManager::instance.get()) (m->*Operation)();
}

}  // namespace

void connect_ad_hooks() {
  ads_hooks::Show_Available_SmartBanner = call_instance<&CustomAdManager::show_available_smart_banner>;
  ads_hooks::ShowAvailableRewardAds = call_instance<&CustomAdManager::show_available_reward_ads>;
  ads_hooks::ShowAvailable_ad = call_instance<&CustomAdManager::show_available_ad>;
  ads_hooks::Show_Ovlo_Interstitial_Ad = call_instance<&CustomAdManager::show_ovlo_interstitial_ad>;
}

}  // namespace mf::scenes
