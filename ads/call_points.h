#pragma once
// Small components that connect controls and panels to the ads. None keeps state: each
// operation forwards to one operation of the ad manager the scene's builder hands it in
// `manager` (nothing when it has none, or it is gone) or of QuorvelAdsHelper. Their operations
// are exposed by name, for button bindings.

#include <string>

#include "ads/custom_ad_manager.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

// On a panel: while the panel is shown the rectangle banner replaces the banner strip; when
// it goes (hidden, or removed with its scene) the strip comes back.
class ShowRectBanner : public Component {
 public:
  Handle<CustomAdManager> manager;

  void on_enable() override;
  void on_disable() override;
};

class InterstitialAdShow : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kShowInterstitialAd = "ShowInterstitialAd";
    static constexpr const char* kShowRectBanner = "ShowRectBanner";
  };

  Handle<CustomAdManager> manager;

  void show_interstitial_ad();  // show_available_ad
  void show_rect_banner();    // show_available_rect_banner
  void awake() override;
};

class InterstitialAdShowOvloAdCaller : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kShowOvloBanner = "Show_OVLO_bannerAd";
    static constexpr const char* kHideOvloBanner = "hide_OVLO_bannerAd";
    static constexpr const char* kShowOvloInterstitialAd = "Show_OVLO_InterstitialAd";
    static constexpr const char* kShowOvloRewardedAd = "Show_OVLO_RewardedAd";
    static constexpr const char* kShowSmartBanner = "Show_SMART_bannerAd";
    static constexpr const char* kHideSmartBanner = "hide_SMART_bannerAd";
    static constexpr const char* kShowRectBanner = "Show_rECT_bannerAd";
    static constexpr const char* kHideRectBanner = "hide_RECT_bannerAd";
    static constexpr const char* kShowInterstitialAd = "ShowInterstitialAd";
    static constexpr const char* kShowRewardedAd = "ShowRewardedAd";
  };

  Handle<CustomAdManager> manager;

  void show_ovlo_banner_ad();
  void hide_ovlo_banner_ad();
  void show_ovlo_interstitial_ad();
  void show_ovlo_rewarded_ad();
  void show_smart_banner_ad();
  void hide_smart_banner_ad();
  void show_rect_banner_ad();
  void hide_rect_banner_ad();
  void show_interstitial_ad();
  void show_rewarded_ad();
  // Replaces the current scene with the named one (not through the ad manager).
  void load_next_scene(const std::string& Scenename);
  void awake() override;
};

// Drives single primary slots directly, bypassing the manager's fallback, network check and
// "removead" test. Its four secondary-network operations do nothing.
class DemoAdCaller : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kShowSmartBanner1 = "Show_Demo_SmaertBanner_1";
    static constexpr const char* kShowSmartBanner2 = "Show_Demo_SmaertBanner_2";
    static constexpr const char* kShowSmartBanner3 = "Show_Demo_SmaertBanner_3";
    static constexpr const char* kHideAllTopBanners = "Hide_All_Top_Banners";
    static constexpr const char* kShowRectBanner1 = "Show_Demo_RectBanner_1";
    static constexpr const char* kShowRectBanner2 = "Show_Demo_RectBanner_2";
    static constexpr const char* kShowRectBanner3 = "Show_Demo_RectBanner_3";
    static constexpr const char* kHideAllRectBanners = "Hide_All_Rect_Banners";
    static constexpr const char* kShowInterstitialAd1 = "showInterstitial_Ad_1";
    static constexpr const char* kShowInterstitialAd2 = "showInterstitial_Ad_2";
    static constexpr const char* kShowInterstitialAd3 = "showInterstitial_Ad_3";
    static constexpr const char* kShowRewardedAd1 = "showRewarded_Ad_1";
    static constexpr const char* kShowRewardedAd2 = "showRewarded_Ad_2";
    static constexpr const char* kShowRewardedAd3 = "showRewarded_Ad_3";
    static constexpr const char* kShowOvloTopBanner = "Show_Ovlo_Top_Banner";
    static constexpr const char* kHideOvloTopBanner = "Hide_Ovlo_Top_Banner";
    static constexpr const char* kShowOvloInterstitialAd = "Show_Ovlo_Interstitial_Ad";
    static constexpr const char* kShowOvloRewardedAd = "Show_Ovlo_Rewarded_Ad";
  };

  void show_demo_smart_banner_1();
  void show_demo_smart_banner_2();
  void show_demo_smart_banner_3();
  void hide_all_top_banners();
  void show_demo_rect_banner_1();
  void show_demo_rect_banner_2();
  void show_demo_rect_banner_3();
  void hide_all_rect_banners();
  void show_interstitial_ad_1();
  void show_interstitial_ad_2();
  void show_interstitial_ad_3();
  void show_rewarded_ad_1();
  void show_rewarded_ad_2();
  void show_rewarded_ad_3();
  void show_ovlo_top_banner() {}
  void hide_ovlo_top_banner() {}
  void show_ovlo_interstitial_ad() {}
  void show_ovlo_rewarded_ad() {}
  void awake() override;
};

}  // namespace mf
