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
  ads_hooks::Hide_All_Available_topBanners = call_instance<&CustomAdManager::hide_all_available_top_banners>;
  ads_hooks::Hide_All_Available_RectBanners = call_instance<&CustomAdManager::hide_all_available_rect_banners>;
  ads_hooks::Hide_Ovlo_Top_Banner = call_instance<&CustomAdManager::hide_ovlo_top_banner>;
}

}  // namespace mf::scenes
