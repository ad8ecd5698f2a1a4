/*
 * Chooses which network and slot serves each ad request. At awake it starts the primary loads and
 * initialises the secondary network, whose own loads wait for the completion callback. A show
 * request then asks primary slots 1, 2 and 3 in turn and uses the first that is available;
 * interstitials, rewarded ads and the top strip fall back to the secondary network. Public show
 * and hide requests do nothing but log when the network is unreachable, and requests that pick a
 * banner also respect the remove-ads preference.
 */
#include "ads/custom_ad_manager.h"

#include "ads/mediation_settings.h"
#include "ads/quorvel_ads_helper.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace mf {

namespace secondary = ads::secondary;
using Q = QuorvelAdsHelper;

namespace {

// The guard every public request begins with.
bool online() {
  if (App::reachability() != App::Reachability::NotReachable) return true;
  Debug::log(CustomAdManager::Names::kLogNoConnection);
  return false;
}

// Only the value 1 turns banners off. Interstitial and rewarded requests do not ask this, so they
// go on after banners are removed.
bool banners_removed() { return PlayerPrefs::get_int(MediationSettings::remove_ads) == 1; }

}  // namespace

// Operations are exposed before the network check, so the buttons work even if the scene started
// offline; each request checks the network again for itself.
void CustomAdManager::awake() {
  expose(Names::kShowAvailableAd, [this] { show_available_ad(); });
  expose(Names::kShowAvailableRewardAds, [this] { show_available_reward_ads(); });
  expose(Names::kShowAvailableSmartBanner, [this] { show_available_smart_banner(); });
  expose(Names::kShowAvailableRectBanner, [this] { show_available_rect_banner(); });
  expose(Names::kHideAllTopBanners, [this] { hide_all_available_top_banners(); });
  expose(Names::kHideAllRectBanners, [this] { hide_all_available_rect_banners(); });
  expose(Names::kShowOvloInterstitialAd, [this] { show_ovlo_interstitial_ad(); });
  expose(Names::kShowOvloRewardedAd, [this] { show_ovlo_rewarded_ad(); });
  if (!online()) return;
  Q::load_all_ads();
  initialize_ovlo_ads();
}

void CustomAdManager::initialize_ovlo_ads() {
  // The ids read below come from these settings, so they must be loaded first, whether or not an
  // adapter has already done so.
  MediationSettings::ensure_loaded();
  using M = MediationSettings;
  ovlo_game_id = M::secondary_for_platform(M::ovlo_ios_ads_id, M::ovlo_android_ads_id);
  ovlo_top_banner_id = M::secondary_for_platform(M::ios_banner_placement_id, M::android_banner_placement_id);
  ovlo_interstitial_ad_id = M::secondary_for_platform(M::ios_interstitial_placement_id, M::android_interstitial_placement_id);
  ovlo_rewarded_ad_id = M::secondary_for_platform(M::ios_rewarded_placement_id, M::android_rewarded_placement_id);
  // Set before the network is initialised, so the position is in place before any banner load.
  secondary::banner::set_position(ovlo_top_banner_position);
  // Passing this makes the manager the listener; OnInitializationComplete is where the secondary
  // loads begin.
  secondary::initialize(ovlo_game_id, test_mode, this);
  // The first strip is put off rather than shown at once. Reachability and the remove-ads
  // preference are read when the delayed call runs, not now.
  invoke("Show_Available_SmartBanner", 3.0f, [this] { show_available_smart_banner(); });
}

void CustomAdManager::OnInitializationComplete() { load_all_ovlo_ads(); }

// Checks the network again because the callback can arrive well after awake, when the connection
// may have gone.
void CustomAdManager::load_all_ovlo_ads() {
  if (!online()) return;
  load_ovlo_top_banner();
  load_ovlo_interstitial_ad();
  load_ovlo_rewarded_ad();
}

void CustomAdManager::load_ovlo_top_banner() { secondary::banner::load(ovlo_top_banner_id); }
void CustomAdManager::load_ovlo_interstitial_ad() { secondary::load(ovlo_interstitial_ad_id, this); }
void CustomAdManager::load_ovlo_rewarded_ad() { secondary::load(ovlo_rewarded_ad_id, this); }

void CustomAdManager::show_available_ad() {
  if (!online()) return;
  // Each return ends the search, so at most one ad is shown. With slot 1 empty and slots 2 and 3
  // loaded, slot 2 is shown and slot 3 stays ready for a later request.
  if (Q::is_interstitial_ad_1_available()) return Q::show_interstitial_ad_1();
  if (Q::is_interstitial_ad_2_available()) return Q::show_interstitial_ad_2();
  if (Q::is_interstitial_ad_3_available()) return Q::show_interstitial_ad_3();
  show_ovlo_interstitial_ad();
}

void CustomAdManager::show_available_reward_ads() {
  if (!online()) return;
  if (Q::is_rewarded_available_ad_1()) return Q::show_rewarded_video_ad_1();
  if (Q::is_rewarded_available_ad_2()) return Q::show_rewarded_video_ad_2();
  if (Q::is_rewarded_available_ad_3()) return Q::show_rewarded_video_ad_3();
  show_ovlo_rewarded_ad();
}

// Counts the primary slots only. It can be false while show_available_reward_ads still has the
// secondary network to turn to.
bool CustomAdManager::is_nevra_rewarded_ad_available() {
  if (!online()) return false;
  return Q::is_rewarded_available_ad_1() || Q::is_rewarded_available_ad_2() || Q::is_rewarded_available_ad_3();
}

void CustomAdManager::show_available_smart_banner() {
  if (!online()) return;
  if (banners_removed()) return;
  // The two tables run in parallel: index k means slot k + 1 in both, so keep their order the same
  // when changing either.
  bool (*available[])() = {Q::is_smart_banner_1_available, Q::is_smart_banner_2_available, Q::is_smart_banner_3_available};
  void (*show[])() = {Q::show_smart_banner_1, Q::show_smart_banner_2, Q::show_smart_banner_3};
  for (int k = 0; k < 3; ++k)
    if (available[k]()) {
      // The rectangle is hidden only once a strip is known to be available, and before that strip
      // is shown.
      Q::hide_all_rect_banner();
      show[k]();
      return;
    }
  show_ovlo_top_banner();
}

void CustomAdManager::show_available_rect_banner() {
  if (!online()) return;
  if (banners_removed()) return;
  // There is no secondary fallback for rectangles. If no slot is available the loop ends without
  // hiding anything, so a strip on screen stays.
  bool (*available[])() = {Q::is_rect_banner_1_available, Q::is_rect_banner_2_available, Q::is_rect_banner_3_available};
  void (*show[])() = {Q::show_rect_banner_1, Q::show_rect_banner_2, Q::show_rect_banner_3};
  for (int k = 0; k < 3; ++k)
    if (available[k]()) {
      Q::hide_all_smart_banner();
      show[k]();
      return;
    }
}

void CustomAdManager::hide_all_available_top_banners() {
  if (!online()) return;
  // The manager does not record which network supplied the current strip, so both are told to
  // hide.
  Q::hide_all_smart_banner();
  hide_ovlo_top_banner();
}

void CustomAdManager::hide_all_available_rect_banners() {
  if (!online()) return;
  Q::hide_all_rect_banner();
}

void CustomAdManager::show_ovlo_interstitial_ad() {
  // This is reached directly from buttons as well as through the fallback, so it repeats the
  // check.
  if (!online()) return;
  secondary::show(ovlo_interstitial_ad_id, this);
}

void CustomAdManager::show_ovlo_rewarded_ad() {
  if (!online()) return;
  secondary::show(ovlo_rewarded_ad_id, this);
}

void CustomAdManager::show_ovlo_top_banner() {
  if (!online()) return;
  secondary::banner::show(ovlo_top_banner_id);
}

void CustomAdManager::hide_ovlo_top_banner() {
  if (!online()) return;
  secondary::banner::hide();
}

// Requests the next ad for a placement as soon as the current one starts showing. Ids matching
// neither placement are ignored.
void CustomAdManager::OnOvloAdsShowStart(const std::string& placement_id) {
  if (placement_id == ovlo_rewarded_ad_id) load_ovlo_rewarded_ad();
  if (placement_id == ovlo_interstitial_ad_id) load_ovlo_interstitial_ad();
}

// Needs no network, so it skips the check that the ad requests make.
void CustomAdManager::load_next_scene_now(const std::string& SceneName) { SceneManager::load(SceneName); }

}  // namespace mf
