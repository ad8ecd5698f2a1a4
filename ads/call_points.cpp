#include "ads/call_points.h"

#include "ads/custom_ad_manager.h"
#include "ads/quorvel_ads_helper.h"
#include "platform/scene.h"

namespace mf {

namespace {

template <void (CustomAdManager::*Operation)()>
void manager_call() {
  if (CustomAdManager* m = CustomAdManager::instance.get()) (m->*Operation)();
}

}  // namespace

void ShowRectBanner::on_enable() { manager_call<&CustomAdManager::show_available_rect_banner>(); }
void ShowRectBanner::on_disable() { manager_call<&CustomAdManager::show_available_smart_banner>(); }

void InterstitialAdShow::show_interstitial_ad() { manager_call<&CustomAdManager::show_available_ad>(); }
void InterstitialAdShow::show_rect_banner() { manager_call<&CustomAdManager::show_available_rect_banner>(); }
void InterstitialAdShow::awake() {
  expose("ShowInterstitialAd", [this] { show_interstitial_ad(); });
  expose("ShowRectBanner", [this] { show_rect_banner(); });
}

void InterstitialAdShowOvloAdCaller::show_ovlo_banner_ad() { manager_call<&CustomAdManager::show_ovlo_top_banner>(); }
void InterstitialAdShowOvloAdCaller::hide_ovlo_banner_ad() { manager_call<&CustomAdManager::hide_ovlo_top_banner>(); }
void InterstitialAdShowOvloAdCaller::show_ovlo_interstitial_ad() {
  manager_call<&CustomAdManager::show_ovlo_interstitial_ad>();
}
void InterstitialAdShowOvloAdCaller::show_ovlo_rewarded_ad() { manager_call<&CustomAdManager::show_ovlo_rewarded_ad>(); }
void InterstitialAdShowOvloAdCaller::show_smart_banner_ad() {
  manager_call<&CustomAdManager::show_available_smart_banner>();
}
void InterstitialAdShowOvloAdCaller::hide_smart_banner_ad() {
  manager_call<&CustomAdManager::hide_all_available_top_banners>();
}
void InterstitialAdShowOvloAdCaller::show_rect_banner_ad() { manager_call<&CustomAdManager::show_available_rect_banner>(); }
void InterstitialAdShowOvloAdCaller::hide_rect_banner_ad() {
  manager_call<&CustomAdManager::hide_all_available_rect_banners>();
}
void InterstitialAdShowOvloAdCaller::show_interstitial_ad() { manager_call<&CustomAdManager::show_available_ad>(); }
void InterstitialAdShowOvloAdCaller::show_rewarded_ad() { manager_call<&CustomAdManager::show_available_reward_ads>(); }
void InterstitialAdShowOvloAdCaller::load_next_scene(const std::string& Scenename) { SceneManager::load(Scenename); }
void InterstitialAdShowOvloAdCaller::awake() {
  expose("Show_OVLO_bannerAd", [this] { show_ovlo_banner_ad(); });
  expose("hide_OVLO_bannerAd", [this] { hide_ovlo_banner_ad(); });
  expose("Show_OVLO_InterstitialAd", [this] { show_ovlo_interstitial_ad(); });
  expose("Show_OVLO_RewardedAd", [this] { show_ovlo_rewarded_ad(); });
  expose("Show_SMART_bannerAd", [this] { show_smart_banner_ad(); });
  expose("hide_SMART_bannerAd", [this] { hide_smart_banner_ad(); });
  expose("Show_rECT_bannerAd", [this] { show_rect_banner_ad(); });
  expose("hide_RECT_bannerAd", [this] { hide_rect_banner_ad(); });
  expose("ShowInterstitialAd", [this] { show_interstitial_ad(); });
  expose("ShowRewardedAd", [this] { show_rewarded_ad(); });
}

void DemoAdCaller::show_demo_smart_banner_1() { QuorvelAdsHelper::show_smart_banner_1(); }
void DemoAdCaller::show_demo_smart_banner_2() { QuorvelAdsHelper::show_smart_banner_2(); }
void DemoAdCaller::show_demo_smart_banner_3() { QuorvelAdsHelper::show_smart_banner_3(); }
void DemoAdCaller::hide_all_top_banners() { QuorvelAdsHelper::hide_all_smart_banner(); }
void DemoAdCaller::show_demo_rect_banner_1() { QuorvelAdsHelper::show_rect_banner_1(); }
void DemoAdCaller::show_demo_rect_banner_2() { QuorvelAdsHelper::show_rect_banner_2(); }
void DemoAdCaller::show_demo_rect_banner_3() { QuorvelAdsHelper::show_rect_banner_3(); }
void DemoAdCaller::hide_all_rect_banners() { QuorvelAdsHelper::hide_all_rect_banner(); }
void DemoAdCaller::show_interstitial_ad_1() { QuorvelAdsHelper::show_interstitial_ad_1(); }
void DemoAdCaller::show_interstitial_ad_2() { QuorvelAdsHelper::show_interstitial_ad_2(); }
void DemoAdCaller::show_interstitial_ad_3() { QuorvelAdsHelper::show_interstitial_ad_3(); }
void DemoAdCaller::show_rewarded_ad_1() { QuorvelAdsHelper::show_rewarded_video_ad_1(); }
void DemoAdCaller::show_rewarded_ad_2() { QuorvelAdsHelper::show_rewarded_video_ad_2(); }
void DemoAdCaller::show_rewarded_ad_3() { QuorvelAdsHelper::show_rewarded_video_ad_3(); }
void DemoAdCaller::awake() {
  expose("Show_Demo_SmaertBanner_1", [this] { show_demo_smart_banner_1(); });
  expose("Show_Demo_SmaertBanner_2", [this] { show_demo_smart_banner_2(); });
  expose("Show_Demo_SmaertBanner_3", [this] { show_demo_smart_banner_3(); });
  expose("Hide_All_Top_Banners", [this] { hide_all_top_banners(); });
  expose("Show_Demo_RectBanner_1", [this] { show_demo_rect_banner_1(); });
  expose("Show_Demo_RectBanner_2", [this] { show_demo_rect_banner_2(); });
  expose("Show_Demo_RectBanner_3", [this] { show_demo_rect_banner_3(); });
  expose("Hide_All_Rect_Banners", [this] { hide_all_rect_banners(); });
  expose("showInterstitial_Ad_1", [this] { show_interstitial_ad_1(); });
  expose("showInterstitial_Ad_2", [this] { show_interstitial_ad_2(); });
  expose("showInterstitial_Ad_3", [this] { show_interstitial_ad_3(); });
  expose("showRewarded_Ad_1", [this] { show_rewarded_ad_1(); });
  expose("showRewarded_Ad_2", [this] { show_rewarded_ad_2(); });
  expose("showRewarded_Ad_3", [this] { show_rewarded_ad_3(); });
  expose("Show_Ovlo_Top_Banner", [this] { show_ovlo_top_banner(); });
  expose("Hide_Ovlo_Top_Banner", [this] { hide_ovlo_top_banner(); });
  expose("Show_Ovlo_Interstitial_Ad", [this] { show_ovlo_interstitial_ad(); });
  expose("Show_Ovlo_Rewarded_Ad", [this] { show_ovlo_rewarded_ad(); });
}

}  // namespace mf
