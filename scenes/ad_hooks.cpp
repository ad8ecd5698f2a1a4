#include "scenes/ad_hooks.h"

#include "ads/custom_admanager.h"
#include "game/hooks/ads_hooks.h"

namespace mf::scenes {

namespace {

template <void (CustomAdmanager::*Operation)()>
void call_instance() {
  if (CustomAdmanager* m = CustomAdmanager::instance.get()) (m->*Operation)();
}

}  // namespace

void connect_ad_hooks() {
  ads_hooks::Show_Available_SmartBanner = call_instance<&CustomAdmanager::Show_Available_SmartBanner>;
  ads_hooks::ShowAvailableRewardAds = call_instance<&CustomAdmanager::ShowAvailableRewardAds>;
  ads_hooks::ShowAvailable_ad = call_instance<&CustomAdmanager::ShowAvailable_ad>;
  ads_hooks::Show_Ovlo_Interstitial_Ad = call_instance<&CustomAdmanager::Show_Ovlo_Interstitial_Ad>;
  ads_hooks::Hide_All_Available_topBanners = call_instance<&CustomAdmanager::Hide_All_Available_topBanners>;
  ads_hooks::Hide_All_Available_RectBanners = call_instance<&CustomAdmanager::Hide_All_Available_RectBanners>;
  ads_hooks::Hide_Ovlo_Top_Banner = call_instance<&CustomAdmanager::Hide_Ovlo_Top_Banner>;
}

}  // namespace mf::scenes
