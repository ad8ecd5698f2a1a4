/*
 * Runs the secondary network by itself and logs its progress. awake binds the operations, copies
 * the platform's ids, starts the network and sets a timer for the first loads; after that the
 * listener callbacks keep the availability flags and reload what has begun to show. The ids set in
 * initialize_ads serve every load and show, and are also how the callbacks tell the placements
 * apart.
 */
#include "ads/ovlo_ad_manager.h"

#include "ads/mediation_settings.h"
#include "platform/log.h"

namespace mf {

namespace secondary = ads::secondary;

void OvloAdManager::awake() {
  expose(Names::kLoadAll, [this] { load_all_ovlo_ads(); });
  expose(Names::kShowTopBanner, [this] { show_ovlo_top_banner(); });
  expose(Names::kHideTopBanner, [this] { hide_ovlo_top_banner(); });
  expose(Names::kShowInterstitialAd, [this] { show_ovlo_interstitial_ad(); });
  expose(Names::kShowRewardedAd, [this] { show_ovlo_rewarded_ad(); });
  initialize_ads();
  // The first loads hang on this timer, not on OnInitializationComplete, which only writes a log
  // line.
  invoke("Load_All_Ovlo_Ads", 3.0f, [this] { load_all_ovlo_ads(); });
}

void OvloAdManager::initialize_ads() {
  MediationSettings::ensure_loaded();
  using M = MediationSettings;
  ovlo_game_id = M::secondary_for_platform(M::ovlo_ios_ads_id, M::ovlo_android_ads_id);
  Debug::log(Names::kLogGameId + ovlo_game_id);
  ovlo_top_banner_id = M::secondary_for_platform(M::ios_banner_placement_id, M::android_banner_placement_id);
  ovlo_interstitial_ad_id = M::secondary_for_platform(M::ios_interstitial_placement_id, M::android_interstitial_placement_id);
  ovlo_rewarded_ad_id = M::secondary_for_platform(M::ios_rewarded_placement_id, M::android_rewarded_placement_id);
  secondary::banner::set_position(banner_position);
  // Registers this object for the initialization callbacks. Loads and shows pass `this` again as
  // their own listener.
  secondary::initialize(ovlo_game_id, test_mode, this);
}

void OvloAdManager::load_all_ovlo_ads() {
  load_ovlo_top_banner();
  load_ovlo_interstitial_ad();
  load_ovlo_rewarded_ad();
}

// No listener is passed, so a loaded banner sets no flag and writes no log line here.
void OvloAdManager::load_ovlo_top_banner() { secondary::banner::load(ovlo_top_banner_id); }

void OvloAdManager::load_ovlo_interstitial_ad() {
  Debug::log(Names::kLogLoadInterstitial + ovlo_interstitial_ad_id);
  secondary::load(ovlo_interstitial_ad_id, this);
}

void OvloAdManager::load_ovlo_rewarded_ad() {
  Debug::log(Names::kLogLoadRewarded + ovlo_rewarded_ad_id);
  secondary::load(ovlo_rewarded_ad_id, this);
}

void OvloAdManager::show_ovlo_top_banner() { secondary::banner::show(ovlo_top_banner_id); }

void OvloAdManager::hide_ovlo_top_banner() { secondary::banner::hide(); }

void OvloAdManager::show_ovlo_interstitial_ad() {
  Debug::log(Names::kLogShowInterstitial + ovlo_interstitial_ad_id);
  // The availability flag is not consulted: the request goes out either way, and
  // OnOvloAdsShowStart follows if the ad begins.
  secondary::show(ovlo_interstitial_ad_id, this);
}

void OvloAdManager::show_ovlo_rewarded_ad() { secondary::show(ovlo_rewarded_ad_id, this); }

// Despite its name it returns nothing: it logs the loaded line when the id is the interstitial's
// and leaves the flags alone.
void OvloAdManager::is_ovlo_interstitial_ad(const std::string& placement_id) {
  if (placement_id == ovlo_interstitial_ad_id) Debug::log(Names::kLogInterstitialLoaded);
}

void OvloAdManager::OnInitializationComplete() { Debug::log(Names::kLogInitialised); }

void OvloAdManager::OnInitializationFailed(secondary::InitializationError error, const std::string& message) {
  // Starting from a std::string makes each + a string join; the constant itself is a plain
  // character pointer.
  Debug::log(std::string(Names::kLogInitialisationFailed) + secondary::name(error) + " - " + message);
}

// Marks the matching placement as ready; an id that matches neither changes nothing.
void OvloAdManager::OnOvloAdsAdLoaded(const std::string& placement_id) {
  if (placement_id == ovlo_interstitial_ad_id) {
    is_interstitial_available = true;
    Debug::log(Names::kLogInterstitialLoaded);
  }
  if (placement_id == ovlo_rewarded_ad_id) {
    is_rewarded_available = true;
    Debug::log(Names::kLogRewardedLoaded);
  }
}

void OvloAdManager::OnOvloAdsShowStart(const std::string& placement_id) {
  if (placement_id == ovlo_rewarded_ad_id) {
    Debug::log(Names::kLogRewardedShowing);
    // The flag is cleared before the reload, because the load's callback sets it again. In the
    // other order a callback arriving at once would be wiped out. A full round runs true when
    // loaded, false at show start, true when the next ad is loaded.
    is_rewarded_available = false;
    load_ovlo_rewarded_ad();
  }
  if (placement_id == ovlo_interstitial_ad_id) {
    Debug::log(Names::kLogInterstitialShowing);
    is_interstitial_available = false;
    load_ovlo_interstitial_ad();
  }
}

}  // namespace mf
