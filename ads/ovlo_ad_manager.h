#pragma once
// A stand-alone manager of the secondary ad network alone, with a debug-log line for each step.
// It initialises the network when created, loads the banner, interstitial and rewarded
// placements 3 s later, shows them on request and reloads a placement when it starts showing.
// No primary fallback, no network check. Nothing in the game calls it; a scene may hold it and
// bind its operations to controls.
//
// Log lines: "game_Id: " + id, "Load_Ovlo_Interstitial_Ad: " + placement,
// "Load_Ovlo_Rewarded_Ad: " + placement, "Show_Ovlo_Interstitial_Ad: " + placement,
// "Ovlo Ads initialization complete.", "Ovlo Ads Initialization Failed: " + error + " - " + message,
// "Ovlo InterStitial_Loaded", "Ovlo rewarded_Loaded", "Ovlo rewarded Ads showing",
// "Ovlo interstitial Ads showing".

#include <string>

#include "platform/ads.h"
#include "platform/object.h"

namespace mf {

class OvloAdManager : public Component,
                       public ads::secondary::InitializationListener,
                       public ads::secondary::LoadListener,
                       public ads::secondary::ShowListener {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kLoadAll = "Load_All_Ovlo_Ads";
    static constexpr const char* kShowTopBanner = "Show_Ovlo_Top_Banner";
    static constexpr const char* kHideTopBanner = "Hide_Ovlo_Top_Banner";
    static constexpr const char* kShowInterstitialAd = "Show_Ovlo_Interstitial_Ad";
    static constexpr const char* kShowRewardedAd = "Show_Ovlo_Rewarded_Ad";
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogGameId = "game_Id: ";
    static constexpr const char* kLogLoadInterstitial = "Load_Ovlo_Interstitial_Ad: ";
    static constexpr const char* kLogLoadRewarded = "Load_Ovlo_Rewarded_Ad: ";
    static constexpr const char* kLogShowInterstitial = "Show_Ovlo_Interstitial_Ad: ";
    static constexpr const char* kLogInterstitialLoaded = "Ovlo InterStitial_Loaded";
    static constexpr const char* kLogInitialised = "Ovlo Ads initialization complete.";
    static constexpr const char* kLogInitialisationFailed = "Ovlo Ads Initialization Failed: ";
    static constexpr const char* kLogRewardedLoaded = "Ovlo rewarded_Loaded";
    static constexpr const char* kLogRewardedShowing = "Ovlo rewarded Ads showing";
    static constexpr const char* kLogInterstitialShowing = "Ovlo interstitial Ads showing";
  };

  bool test_mode = true;
  std::string ovlo_game_id;
  std::string ovlo_interstitial_ad_id;
  std::string ovlo_top_banner_id;
  std::string ovlo_rewarded_ad_id;
  ads::secondary::BannerPosition banner_position = ads::secondary::BannerPosition::TopCenter;
  bool is_interstitial_available = false;  // loaded and not shown since; nothing reads it
  bool is_rewarded_available = false;

  void initialize_ads();
  void load_all_ovlo_ads();
  void load_ovlo_top_banner();
  void load_ovlo_interstitial_ad();
  void load_ovlo_rewarded_ad();
  void show_ovlo_top_banner();
  void hide_ovlo_top_banner();
  void show_ovlo_interstitial_ad();
  void show_ovlo_rewarded_ad();
  void is_ovlo_interstitial_ad(const std::string& placement_id);

  void OnInitializationComplete() override;
  void OnInitializationFailed(ads::secondary::InitializationError error, const std::string& message) override;
  void OnOvloAdsAdLoaded(const std::string& placement_id) override;
  void OnOvloAdsFailedToLoad(const std::string&, ads::secondary::LoadError, const std::string&) override {}
  void OnOvloAdsShowFailure(const std::string&, ads::secondary::ShowError, const std::string&) override {}
  void OnOvloAdsShowStart(const std::string& placement_id) override;
  void OnOvloAdsShowClick(const std::string&) override {}
  void OnOvloAdsShowComplete(const std::string&, ads::secondary::ShowCompletionState) override {}

  void awake() override;
};

}  // namespace mf
