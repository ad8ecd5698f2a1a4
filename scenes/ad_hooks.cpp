#include "scenes/ad_hooks.h"

#include "ads/custom_ad_manager.h"
#include "game/hooks/ads_hooks.h"
#include "platform/handle.h"

namespace mf::scenes {

namespace {

template <void (CustomAdManager::*Operation)()>
std::function<void()> call_on(const Handle<CustomAdManager>& manager) {
  return [manager] {
    if (CustomAdManager* m = manager.get()) (m->*Operation)();
  };
}

}  // namespace

void connect_ad_hooks(CustomAdManager& manager) {
  Handle<CustomAdManager> m(&manager);
  ads_hooks::Show_Available_SmartBanner = call_on<&CustomAdManager::show_available_smart_banner>(m);
  ads_hooks::ShowAvailableRewardAds = call_on<&CustomAdManager::show_available_reward_ads>(m);
  ads_hooks::ShowAvailable_ad = call_on<&CustomAdManager::show_available_ad>(m);
  ads_hooks::Show_Ovlo_Interstitial_Ad = call_on<&CustomAdManager::show_ovlo_interstitial_ad>(m);
  ads_hooks::Hide_All_Available_topBanners = call_on<&CustomAdManager::hide_all_available_top_banners>(m);
  ads_hooks::Hide_All_Available_RectBanners = call_on<&CustomAdManager::hide_all_available_rect_banners>(m);
  ads_hooks::Hide_Ovlo_Top_Banner = call_on<&CustomAdManager::hide_ovlo_top_banner>(m);
}

}  // namespace mf::scenes
