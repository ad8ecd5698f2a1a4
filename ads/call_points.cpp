/*
 * Forwards button and panel events to the ad code and makes no ad decisions itself. Three of the
 * components go through a handle to the ad manager, which picks the slot and checks the network;
 * the demo component calls fixed primary slots on the helper. Where a component has an awake, it
 * registers its operations under the strings in its Names, and a button bound to such a string
 * ends up in the matching method.
 */
#include "ads/call_points.h"

#include "ads/custom_ad_manager.h"
#include "ads/quorvel_ads_helper.h"
#include "platform/scene.h"

namespace mf {

namespace {

// The operation is a template argument, so each call site names a manager method at compile time
// and no pointer is stored. A handle that is unset, or whose manager has been destroyed, gives
// null and the call does nothing.
template <void (CustomAdManager::*Operation)()>
void manager_call(const Handle<CustomAdManager>& manager) {
  if (CustomAdManager* m = manager.get()) (m->*Operation)();
}

}  // namespace

// The manager does the swap: it hides the strip only when it has a rectangle slot to show, so
// without one the strip stays up.
void ShowRectBanner::on_enable() { manager_call<&CustomAdManager::show_available_rect_banner>(manager); }
// This also runs while a scene is being removed, when the manager may already be gone; the handle
// check in manager_call covers that.
void ShowRectBanner::on_disable() { manager_call<&CustomAdManager::show_available_smart_banner>(manager); }

void InterstitialAdShow::show_interstitial_ad() { manager_call<&CustomAdManager::show_available_ad>(manager); }
void InterstitialAdShow::show_rect_banner() { manager_call<&CustomAdManager::show_available_rect_banner>(manager); }
void InterstitialAdShow::awake() {
  // The button bindings look for these exact strings, so a renamed method is harmless but a
  // changed string breaks its button.
  expose(Names::kShowInterstitialAd, [this] { show_interstitial_ad(); });
  expose(Names::kShowRectBanner, [this] { show_rect_banner(); });
}

// Addresses the secondary network directly, without trying the primary slots first as
// show_smart_banner_ad does.
void InterstitialAdShowOvloAdCaller::show_ovlo_banner_ad() { manager_call<&CustomAdManager::show_ovlo_top_banner>(manager); }
void InterstitialAdShowOvloAdCaller::hide_ovlo_banner_ad() { manager_call<&CustomAdManager::hide_ovlo_top_banner>(manager); }
void InterstitialAdShowOvloAdCaller::show_ovlo_interstitial_ad() {
  manager_call<&CustomAdManager::show_ovlo_interstitial_ad>(manager);
}
void InterstitialAdShowOvloAdCaller::show_ovlo_rewarded_ad() { manager_call<&CustomAdManager::show_ovlo_rewarded_ad>(manager); }
void InterstitialAdShowOvloAdCaller::show_smart_banner_ad() {
  manager_call<&CustomAdManager::show_available_smart_banner>(manager);
}
// Broader than its show counterpart: showing picks one banner, while hiding takes down the primary
// strips and the secondary network's top banner.
void InterstitialAdShowOvloAdCaller::hide_smart_banner_ad() {
  manager_call<&CustomAdManager::hide_all_available_top_banners>(manager);
}
void InterstitialAdShowOvloAdCaller::show_rect_banner_ad() { manager_call<&CustomAdManager::show_available_rect_banner>(manager); }
// Rectangles come only from the primary network, so there is no secondary banner to hide here.
void InterstitialAdShowOvloAdCaller::hide_rect_banner_ad() {
  manager_call<&CustomAdManager::hide_all_available_rect_banners>(manager);
}
// Tries primary slots 1 to 3 in order and then the secondary network, unlike
// show_ovlo_interstitial_ad, which uses the secondary network alone.
void InterstitialAdShowOvloAdCaller::show_interstitial_ad() { manager_call<&CustomAdManager::show_available_ad>(manager); }
void InterstitialAdShowOvloAdCaller::show_rewarded_ad() { manager_call<&CustomAdManager::show_available_reward_ads>(manager); }
// Takes an argument and is not among the operations that awake exposes by name.
void InterstitialAdShowOvloAdCaller::load_next_scene(const std::string& Scenename) { SceneManager::load(Scenename); }
// The exposed strings mix upper and lower case, such as "Show_rECT_bannerAd" beside
// "hide_RECT_bannerAd". Keep the spelling in Names exactly as it is, since bindings use it.
void InterstitialAdShowOvloAdCaller::awake() {
  expose(Names::kShowOvloBanner, [this] { show_ovlo_banner_ad(); });
  expose(Names::kHideOvloBanner, [this] { hide_ovlo_banner_ad(); });
  expose(Names::kShowOvloInterstitialAd, [this] { show_ovlo_interstitial_ad(); });
  expose(Names::kShowOvloRewardedAd, [this] { show_ovlo_rewarded_ad(); });
  expose(Names::kShowSmartBanner, [this] { show_smart_banner_ad(); });
  expose(Names::kHideSmartBanner, [this] { hide_smart_banner_ad(); });
  expose(Names::kShowRectBanner, [this] { show_rect_banner_ad(); });
  expose(Names::kHideRectBanner, [this] { hide_rect_banner_ad(); });
  expose(Names::kShowInterstitialAd, [this] { show_interstitial_ad(); });
  expose(Names::kShowRewardedAd, [this] { show_rewarded_ad(); });
}

// Each numbered call goes to that slot whatever its state; no availability question is asked
// first, and no other banner is hidden from here.
void DemoAdCaller::show_demo_smart_banner_1() { QuorvelAdsHelper::show_smart_banner_1(); }
void DemoAdCaller::show_demo_smart_banner_2() { QuorvelAdsHelper::show_smart_banner_2(); }
void DemoAdCaller::show_demo_smart_banner_3() { QuorvelAdsHelper::show_smart_banner_3(); }
// Covers the primary strips only; a secondary top banner is left as it is, unlike with the
// manager's hide operation.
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
// Each lambda captures this, so an exposed operation runs on the component that registered it.
void DemoAdCaller::awake() {
  expose(Names::kShowSmartBanner1, [this] { show_demo_smart_banner_1(); });
  expose(Names::kShowSmartBanner2, [this] { show_demo_smart_banner_2(); });
  expose(Names::kShowSmartBanner3, [this] { show_demo_smart_banner_3(); });
  expose(Names::kHideAllTopBanners, [this] { hide_all_top_banners(); });
  expose(Names::kShowRectBanner1, [this] { show_demo_rect_banner_1(); });
  expose(Names::kShowRectBanner2, [this] { show_demo_rect_banner_2(); });
  expose(Names::kShowRectBanner3, [this] { show_demo_rect_banner_3(); });
  expose(Names::kHideAllRectBanners, [this] { hide_all_rect_banners(); });
  expose(Names::kShowInterstitialAd1, [this] { show_interstitial_ad_1(); });
  expose(Names::kShowInterstitialAd2, [this] { show_interstitial_ad_2(); });
  expose(Names::kShowInterstitialAd3, [this] { show_interstitial_ad_3(); });
  expose(Names::kShowRewardedAd1, [this] { show_rewarded_ad_1(); });
  expose(Names::kShowRewardedAd2, [this] { show_rewarded_ad_2(); });
  expose(Names::kShowRewardedAd3, [this] { show_rewarded_ad_3(); });
  // The four secondary names are registered although their methods are empty, so a button bound to
  // one finds its operation and pressing it has no effect.
  expose(Names::kShowOvloTopBanner, [this] { show_ovlo_top_banner(); });
  expose(Names::kHideOvloTopBanner, [this] { hide_ovlo_top_banner(); });
  expose(Names::kShowOvloInterstitialAd, [this] { show_ovlo_interstitial_ad(); });
  expose(Names::kShowOvloRewardedAd, [this] { show_ovlo_rewarded_ad(); });
}

}  // namespace mf
