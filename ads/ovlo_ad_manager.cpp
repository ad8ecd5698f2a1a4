#include "ads/ovlo_ad_manager.h"

#include "ads/mediation_settings.h"
#include "platform/log.h"

namespace mf {

namespace secondary = ads::secondary;

void Ovlo_adManager::awake() {
  if (!instance) instance = Handle<Ovlo_adManager>(this);
  expose("Load_All_Ovlo_Ads", [this] { Load_All_Ovlo_Ads(); });
  expose("Show_Ovlo_Top_Banner", [this] { Show_Ovlo_Top_Banner(); });
  expose("Hide_Ovlo_Top_Banner", [this] { Hide_Ovlo_Top_Banner(); });
  expose("Show_Ovlo_Interstitial_Ad", [this] { Show_Ovlo_Interstitial_Ad(); });
  expose("Show_Ovlo_Rewarded_Ad", [this] { Show_Ovlo_Rewarded_Ad(); });
  InitializeAds();
  invoke("Load_All_Ovlo_Ads", 3.0f, [this] { Load_All_Ovlo_Ads(); });
}

void Ovlo_adManager::on_destroy() {
  if (instance.get() == this) instance.reset();
}

void Ovlo_adManager::InitializeAds() {
  MediationSettings::ensure_loaded();
  using M = MediationSettings;
  Ovlo_gameId = M::secondary_for_platform(M::Ovlo_IOS_AdsID, M::Ovlo_Android_AdsID);
  Debug::log("game_Id: " + Ovlo_gameId);
  Ovlo_Top_banner_Id = M::secondary_for_platform(M::IOS_bannerPlacementId, M::Android_bannerPlacementId);
  Ovlo_Interstitial_ad_Id = M::secondary_for_platform(M::IOS_interstitialPlacementId, M::Android_interstitialPlacementId);
  Ovlo_Rewarded_Ad_Id = M::secondary_for_platform(M::IOS_rewardedPlacementId, M::Android_rewardedPlacementId);
  secondary::banner::set_position(_bannerPosition);
  secondary::initialize(Ovlo_gameId, _testMode, this);
}

void Ovlo_adManager::Load_All_Ovlo_Ads() {
  Load_Ovlo_Top_Banner();
  Load_Ovlo_Interstitial_Ad();
  Load_Ovlo_Rewarded_Ad();
}

void Ovlo_adManager::Load_Ovlo_Top_Banner() { secondary::banner::load(Ovlo_Top_banner_Id); }

void Ovlo_adManager::Load_Ovlo_Interstitial_Ad() {
  Debug::log("Load_Ovlo_Interstitial_Ad: " + Ovlo_Interstitial_ad_Id);
  secondary::load(Ovlo_Interstitial_ad_Id, this);
}

void Ovlo_adManager::Load_Ovlo_Rewarded_Ad() {
  Debug::log("Load_Ovlo_Rewarded_Ad: " + Ovlo_Rewarded_Ad_Id);
  secondary::load(Ovlo_Rewarded_Ad_Id, this);
}

void Ovlo_adManager::Show_Ovlo_Top_Banner() { secondary::banner::show(Ovlo_Top_banner_Id); }

void Ovlo_adManager::Hide_Ovlo_Top_Banner() { secondary::banner::hide(); }

void Ovlo_adManager::Show_Ovlo_Interstitial_Ad() {
  Debug::log("Show_Ovlo_Interstitial_Ad: " + Ovlo_Interstitial_ad_Id);
  secondary::show(Ovlo_Interstitial_ad_Id, this);
}

void Ovlo_adManager::Show_Ovlo_Rewarded_Ad() { secondary::show(Ovlo_Rewarded_Ad_Id, this); }

void Ovlo_adManager::Is_Ovlo_Interstitial_Ad(const std::string& placementId) {
  if (placementId == Ovlo_Interstitial_ad_Id) Debug::log("Ovlo InterStitial_Loaded");
}

void Ovlo_adManager::OnInitializationComplete() { Debug::log("Ovlo Ads initialization complete."); }

void Ovlo_adManager::OnInitializationFailed(secondary::InitializationError error, const std::string& message) {
  Debug::log(std::string("Ovlo Ads Initialization Failed: ") + secondary::name(error) + " - " + message);
}

void Ovlo_adManager::OnOvloAdsAdLoaded(const std::string& placementId) {
  if (placementId == Ovlo_Interstitial_ad_Id) {
    IS_Interstital_Available = true;
    Debug::log("Ovlo InterStitial_Loaded");
  }
  if (placementId == Ovlo_Rewarded_Ad_Id) {
    Is_rewarded_Available = true;
    Debug::log("Ovlo rewarded_Loaded");
  }
}

void Ovlo_adManager::OnOvloAdsShowStart(const std::string& placementId) {
  if (placementId == Ovlo_Rewarded_Ad_Id) {
    Debug::log("Ovlo rewarded Ads showing");
    Is_rewarded_Available = false;
    Load_Ovlo_Rewarded_Ad();
  }
  if (placementId == Ovlo_Interstitial_ad_Id) {
    Debug::log("Ovlo interstitial Ads showing");
    IS_Interstital_Available = false;
    Load_Ovlo_Interstitial_Ad();
  }
}

}  // namespace mf
