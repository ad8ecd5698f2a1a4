#pragma once
// The game's single entry point for ads, one per scene that shows ads, handed by the scene's
// builder to what calls it (add_ad_objects, ads/ad_objects.h).
//
// Each request falls back in a fixed order:
//   interstitial      primary slot 1, 2, 3 (loaded), then the secondary interstitial placement
//   rewarded          primary slot 1, 2, 3 (loaded), then the secondary rewarded placement
//   banner strip      primary smart slot 1, 2, 3 (requested), then the secondary banner
//   rectangle banner  primary rectangle slot 1, 2, 3 (requested), then nothing
// No call reports whether an ad was shown or watched: callers grant rewards right after.
//
// Every public request first checks the network; without it the log gets
// "Error. Check internet connection!" once per call and nothing else happens. A manager created
// without network never initialises the secondary network nor schedules the banner strip.
// "removead" = 1 in the preferences store suppresses both banner kinds (nothing else).
//
// The manager also drives the secondary network: it initialises it when created, is its
// listener, loads its placements once initialised and reloads a placement when it starts
// showing. 3 s after creation it shows the banner strip.
//
// The game screen reaches it through its ad hooks (game/hooks/ads_hooks.h), which the game
// scene's builder connects to the manager it made (scenes/ad_hooks.h).

#include <string>

#include "platform/ads.h"
#include "platform/object.h"

namespace mf {

class CustomAdManager : public Component,
                        public ads::secondary::InitializationListener,
                        public ads::secondary::LoadListener,
                        public ads::secondary::ShowListener {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kShowAvailableAd = "ShowAvailable_ad";
    static constexpr const char* kShowAvailableRewardAds = "ShowAvailableRewardAds";
    static constexpr const char* kShowAvailableSmartBanner = "Show_Available_SmartBanner";
    static constexpr const char* kShowAvailableRectBanner = "Show_Available_RectBanner";
    static constexpr const char* kHideAllTopBanners = "Hide_All_Available_topBanners";
    static constexpr const char* kHideAllRectBanners = "Hide_All_Available_RectBanners";
    static constexpr const char* kShowOvloInterstitialAd = "Show_Ovlo_Interstitial_Ad";
    static constexpr const char* kShowOvloRewardedAd = "Show_Ovlo_Rewarded_Ad";
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogNoConnection = "Error. Check internet connection!";
  };

  bool test_mode = true;
  std::string ovlo_game_id;
  std::string ovlo_interstitial_ad_id;
  std::string ovlo_top_banner_id;
  std::string ovlo_rewarded_ad_id;
  ads::secondary::BannerPosition ovlo_top_banner_position = ads::secondary::BannerPosition::TopCenter;

  void show_available_ad();
  void show_available_reward_ads();
  bool is_nevra_rewarded_ad_available();
  void show_available_smart_banner();
  void show_available_rect_banner();
  void hide_all_available_top_banners();
  void hide_all_available_rect_banners();
  void show_ovlo_interstitial_ad();
  void show_ovlo_rewarded_ad();
  void show_ovlo_top_banner();
  void hide_ovlo_top_banner();
  void initialize_ovlo_ads();
  void load_all_ovlo_ads();
  void load_ovlo_top_banner();
  void load_ovlo_interstitial_ad();
  void load_ovlo_rewarded_ad();
  void load_next_scene_now(const std::string& SceneName);

  // Secondary network listener.
  void OnInitializationComplete() override;
  void OnInitializationFailed(ads::secondary::InitializationError, const std::string&) override {}
  void OnOvloAdsAdLoaded(const std::string&) override {}
  void OnOvloAdsFailedToLoad(const std::string&, ads::secondary::LoadError, const std::string&) override {}
  void OnOvloAdsShowFailure(const std::string&, ads::secondary::ShowError, const std::string&) override {}
  void OnOvloAdsShowStart(const std::string& placement_id) override;
  void OnOvloAdsShowClick(const std::string&) override {}
  void OnOvloAdsShowComplete(const std::string&, ads::secondary::ShowCompletionState) override {}

  void awake() override;
};

}  // namespace mf
