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
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class Ovlo_adManager : public Component,
                       public ads::secondary::InitializationListener,
                       public ads::secondary::LoadListener,
                       public ads::secondary::ShowListener {
 public:
  bool _testMode = true;
  std::string Ovlo_gameId;
  std::string Ovlo_Interstitial_ad_Id;
  std::string Ovlo_Top_banner_Id;
  std::string Ovlo_Rewarded_Ad_Id;
  ads::secondary::BannerPosition _bannerPosition = ads::secondary::BannerPosition::TopCenter;
  bool IS_Interstital_Available = false;  // loaded and not shown since; nothing reads it
  bool Is_rewarded_Available = false;
  static inline Handle<Ovlo_adManager> instance;

  void InitializeAds();
  void Load_All_Ovlo_Ads();
  void Load_Ovlo_Top_Banner();
  void Load_Ovlo_Interstitial_Ad();
  void Load_Ovlo_Rewarded_Ad();
  void Show_Ovlo_Top_Banner();
  void Hide_Ovlo_Top_Banner();
  void Show_Ovlo_Interstitial_Ad();
  void Show_Ovlo_Rewarded_Ad();
  void Is_Ovlo_Interstitial_Ad(const std::string& placementId);

  void OnInitializationComplete() override;
  void OnInitializationFailed(ads::secondary::InitializationError error, const std::string& message) override;
  void OnOvloAdsAdLoaded(const std::string& placementId) override;
  void OnOvloAdsFailedToLoad(const std::string&, ads::secondary::LoadError, const std::string&) override {}
  void OnOvloAdsShowFailure(const std::string&, ads::secondary::ShowError, const std::string&) override {}
  void OnOvloAdsShowStart(const std::string& placementId) override;
  void OnOvloAdsShowClick(const std::string&) override {}
  void OnOvloAdsShowComplete(const std::string&, ads::secondary::ShowCompletionState) override {}

  void awake() override;
  void on_destroy() override;
};

}  // namespace mf
