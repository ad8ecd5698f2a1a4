#include "ads/call_points.h"

#include "ads/custom_admanager.h"
#include "ads/quorvel_ads_helper.h"
#include "platform/scene.h"

namespace mf {

namespace {

template <void (CustomAdmanager::*Operation)()>
void manager_call() {
  if (CustomAdmanager* m = CustomAdmanager::instance.get()) (m->*Operation)();
}

}  // namespace

void ShowRectBanner::on_enable() { manager_call<&CustomAdmanager::Show_Available_RectBanner>(); }
void ShowRectBanner::on_disable() { manager_call<&CustomAdmanager::Show_Available_SmartBanner>(); }

void interstitialAd_Show::ShowInterstitialAd() { manager_call<&CustomAdmanager::ShowAvailable_ad>(); }
void interstitialAd_Show::ShowRectBanner() { manager_call<&CustomAdmanager::Show_Available_RectBanner>(); }
void interstitialAd_Show::awake() {
  expose("ShowInterstitialAd", [this] { ShowInterstitialAd(); });
  expose("ShowRectBanner", [this] { ShowRectBanner(); });
}

void interstitialAd_ShowOvloAD_Caller::Show_OVLO_bannerAd() { manager_call<&CustomAdmanager::Show_Ovlo_Top_Banner>(); }
void interstitialAd_ShowOvloAD_Caller::hide_OVLO_bannerAd() { manager_call<&CustomAdmanager::Hide_Ovlo_Top_Banner>(); }
void interstitialAd_ShowOvloAD_Caller::Show_OVLO_InterstitialAd() {
  manager_call<&CustomAdmanager::Show_Ovlo_Interstitial_Ad>();
}
void interstitialAd_ShowOvloAD_Caller::Show_OVLO_RewardedAd() { manager_call<&CustomAdmanager::Show_Ovlo_Rewarded_Ad>(); }
void interstitialAd_ShowOvloAD_Caller::Show_SMART_bannerAd() {
  manager_call<&CustomAdmanager::Show_Available_SmartBanner>();
}
void interstitialAd_ShowOvloAD_Caller::hide_SMART_bannerAd() {
  manager_call<&CustomAdmanager::Hide_All_Available_topBanners>();
}
void interstitialAd_ShowOvloAD_Caller::Show_rECT_bannerAd() { manager_call<&CustomAdmanager::Show_Available_RectBanner>(); }
void interstitialAd_ShowOvloAD_Caller::hide_RECT_bannerAd() {
  manager_call<&CustomAdmanager::Hide_All_Available_RectBanners>();
}
void interstitialAd_ShowOvloAD_Caller::ShowInterstitialAd() { manager_call<&CustomAdmanager::ShowAvailable_ad>(); }
void interstitialAd_ShowOvloAD_Caller::ShowRewardedAd() { manager_call<&CustomAdmanager::ShowAvailableRewardAds>(); }
void interstitialAd_ShowOvloAD_Caller::LoadNext_Scene(const std::string& Scenename) { SceneManager::load(Scenename); }
void interstitialAd_ShowOvloAD_Caller::awake() {
  expose("Show_OVLO_bannerAd", [this] { Show_OVLO_bannerAd(); });
  expose("hide_OVLO_bannerAd", [this] { hide_OVLO_bannerAd(); });
  expose("Show_OVLO_InterstitialAd", [this] { Show_OVLO_InterstitialAd(); });
  expose("Show_OVLO_RewardedAd", [this] { Show_OVLO_RewardedAd(); });
  expose("Show_SMART_bannerAd", [this] { Show_SMART_bannerAd(); });
  expose("hide_SMART_bannerAd", [this] { hide_SMART_bannerAd(); });
  expose("Show_rECT_bannerAd", [this] { Show_rECT_bannerAd(); });
  expose("hide_RECT_bannerAd", [this] { hide_RECT_bannerAd(); });
  expose("ShowInterstitialAd", [this] { ShowInterstitialAd(); });
  expose("ShowRewardedAd", [this] { ShowRewardedAd(); });
}

void DemoAdCaller::Show_Demo_SmaertBanner_1() { QuorvelAdsHelper::ShowSmartBanner_1(); }
void DemoAdCaller::Show_Demo_SmaertBanner_2() { QuorvelAdsHelper::ShowSmartBanner_2(); }
void DemoAdCaller::Show_Demo_SmaertBanner_3() { QuorvelAdsHelper::ShowSmartBanner_3(); }
void DemoAdCaller::Hide_All_Top_Banners() { QuorvelAdsHelper::Hide_allSmartBanner(); }
void DemoAdCaller::Show_Demo_RectBanner_1() { QuorvelAdsHelper::ShowRectBanner_1(); }
void DemoAdCaller::Show_Demo_RectBanner_2() { QuorvelAdsHelper::ShowRectBanner_2(); }
void DemoAdCaller::Show_Demo_RectBanner_3() { QuorvelAdsHelper::ShowRectBanner_3(); }
void DemoAdCaller::Hide_All_Rect_Banners() { QuorvelAdsHelper::Hide_allRect_Banner(); }
void DemoAdCaller::showInterstitial_Ad_1() { QuorvelAdsHelper::Show_interStitialAd_1(); }
void DemoAdCaller::showInterstitial_Ad_2() { QuorvelAdsHelper::Show_interStitialAd_2(); }
void DemoAdCaller::showInterstitial_Ad_3() { QuorvelAdsHelper::Show_interStitialAd_3(); }
void DemoAdCaller::showRewarded_Ad_1() { QuorvelAdsHelper::ShowRewardedVideoAd_1(); }
void DemoAdCaller::showRewarded_Ad_2() { QuorvelAdsHelper::ShowRewardedVideoAd_2(); }
void DemoAdCaller::showRewarded_Ad_3() { QuorvelAdsHelper::ShowRewardedVideoAd_3(); }
void DemoAdCaller::awake() {
  expose("Show_Demo_SmaertBanner_1", [this] { Show_Demo_SmaertBanner_1(); });
  expose("Show_Demo_SmaertBanner_2", [this] { Show_Demo_SmaertBanner_2(); });
  expose("Show_Demo_SmaertBanner_3", [this] { Show_Demo_SmaertBanner_3(); });
  expose("Hide_All_Top_Banners", [this] { Hide_All_Top_Banners(); });
  expose("Show_Demo_RectBanner_1", [this] { Show_Demo_RectBanner_1(); });
  expose("Show_Demo_RectBanner_2", [this] { Show_Demo_RectBanner_2(); });
  expose("Show_Demo_RectBanner_3", [this] { Show_Demo_RectBanner_3(); });
  expose("Hide_All_Rect_Banners", [this] { Hide_All_Rect_Banners(); });
  expose("showInterstitial_Ad_1", [this] { showInterstitial_Ad_1(); });
  expose("showInterstitial_Ad_2", [this] { showInterstitial_Ad_2(); });
  expose("showInterstitial_Ad_3", [this] { showInterstitial_Ad_3(); });
  expose("showRewarded_Ad_1", [this] { showRewarded_Ad_1(); });
  expose("showRewarded_Ad_2", [this] { showRewarded_Ad_2(); });
  expose("showRewarded_Ad_3", [this] { showRewarded_Ad_3(); });
  expose("Show_Ovlo_Top_Banner", [this] { Show_Ovlo_Top_Banner(); });
  expose("Hide_Ovlo_Top_Banner", [this] { Hide_Ovlo_Top_Banner(); });
  expose("Show_Ovlo_Interstitial_Ad", [this] { Show_Ovlo_Interstitial_Ad(); });
  expose("Show_Ovlo_Rewarded_Ad", [this] { Show_Ovlo_Rewarded_Ad(); });
}

}  // namespace mf
