#pragma once
// Small components that connect controls and panels to the ads. None keeps state: each
// operation forwards to one operation of CustomAdmanager::instance (nothing when there is no
// manager) or of QuorvelAdsHelper. Their operations are exposed by name, for button bindings.

#include <string>

#include "platform/object.h"

namespace mf {

// On a panel: while the panel is shown the rectangle banner replaces the banner strip; when
// it goes (hidden, or removed with its scene) the strip comes back.
class ShowRectBanner : public Component {
 public:
  void on_enable() override;
  void on_disable() override;
};

class interstitialAd_Show : public Component {
 public:
  void ShowInterstitialAd();  // ShowAvailable_ad
  void ShowRectBanner();      // Show_Available_RectBanner
  void awake() override;
};

class interstitialAd_ShowOvloAD_Caller : public Component {
 public:
  void Show_OVLO_bannerAd();
  void hide_OVLO_bannerAd();
  void Show_OVLO_InterstitialAd();
  void Show_OVLO_RewardedAd();
  void Show_SMART_bannerAd();
  void hide_SMART_bannerAd();
  void Show_rECT_bannerAd();
  void hide_RECT_bannerAd();
  void ShowInterstitialAd();
  void ShowRewardedAd();
  // Replaces the current scene with the named one (not through the ad manager).
  void LoadNext_Scene(const std::string& Scenename);
  void awake() override;
};

// Drives single primary slots directly, bypassing the manager's fallback, network check and
// "removead" test. Its four secondary-network operations do nothing.
class DemoAdCaller : public Component {
 public:
  void Show_Demo_SmaertBanner_1();
  void Show_Demo_SmaertBanner_2();
  void Show_Demo_SmaertBanner_3();
  void Hide_All_Top_Banners();
  void Show_Demo_RectBanner_1();
  void Show_Demo_RectBanner_2();
  void Show_Demo_RectBanner_3();
  void Hide_All_Rect_Banners();
  void showInterstitial_Ad_1();
  void showInterstitial_Ad_2();
  void showInterstitial_Ad_3();
  void showRewarded_Ad_1();
  void showRewarded_Ad_2();
  void showRewarded_Ad_3();
  void Show_Ovlo_Top_Banner() {}
  void Hide_Ovlo_Top_Banner() {}
  void Show_Ovlo_Interstitial_Ad() {}
  void Show_Ovlo_Rewarded_Ad() {}
  void awake() override;
};

}  // namespace mf
