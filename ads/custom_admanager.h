#pragma once
// The game's single entry point for ads, one per scene load (CustomAdmanager::instance).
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
// The game screen reaches it through its ad hooks (game/hooks/ads_hooks.h), which the scenes
// connect to `instance` (scenes/ad_hooks.h).

#include <string>

#include "platform/ads.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class CustomAdmanager : public Component,
                        public ads::secondary::InitializationListener,
                        public ads::secondary::LoadListener,
                        public ads::secondary::ShowListener {
 public:
  bool _testMode = true;
  std::string Ovlo_gameId;
  std::string Ovlo_Interstitial_ad_Id;
  std::string Ovlo_Top_banner_Id;
  std::string Ovlo_Rewarded_Ad_Id;
  static inline Handle<CustomAdmanager> instance;
  ads::secondary::BannerPosition OvloTop_BannerPosition = ads::secondary::BannerPosition::TopCenter;

  void ShowAvailable_ad();
  void ShowAvailableRewardAds();
  bool iS_Nevra_rewarded_Ad_Available();
  void Show_Available_SmartBanner();
  void Show_Available_RectBanner();
  void Hide_All_Available_topBanners();
  void Hide_All_Available_RectBanners();
  void Show_Ovlo_Interstitial_Ad();
  void Show_Ovlo_Rewarded_Ad();
  void Show_Ovlo_Top_Banner();
  void Hide_Ovlo_Top_Banner();
  void Initialize_Ovlo_Ads();
  void Load_All_Ovlo_Ads();
  void Load_Ovlo_Top_Banner();
  void Load_Ovlo_Interstitial_Ad();
  void Load_Ovlo_Rewarded_Ad();
  void LoadNExtScene(const std::string& SceneName);

  // Secondary network listener.
  void OnInitializationComplete() override;
  void OnInitializationFailed(ads::secondary::InitializationError, const std::string&) override {}
  void OnOvloAdsAdLoaded(const std::string&) override {}
  void OnOvloAdsFailedToLoad(const std::string&, ads::secondary::LoadError, const std::string&) override {}
  void OnOvloAdsShowFailure(const std::string&, ads::secondary::ShowError, const std::string&) override {}
  void OnOvloAdsShowStart(const std::string& placementId) override;
  void OnOvloAdsShowClick(const std::string&) override {}
  void OnOvloAdsShowComplete(const std::string&, ads::secondary::ShowCompletionState) override {}

  void awake() override;
  void on_destroy() override;
};

}  // namespace mf
