/*
 * Picks an ad source for each request: the primary helper's slots are asked in turn, and what they
 * cannot serve goes to the secondary network. awake binds the operations, loads the primary slots
 * and starts the secondary network, whose completion callback then loads its placements. The ids
 * copied in Initialize_Ovlo_Ads are shared by the load, show and callback methods, so it has to
 * run before them.
 */
#include "ads/custom_admanager.h"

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
  Debug::log("Error. Check internet connection!");
  return false;
}

// Only the exact value 1 counts; 0 or 2 leaves banners on. The preference is read at each show
// request, so a change takes effect at the next one and does not take down a banner already on
// screen.
bool banners_removed() { return PlayerPrefs::get_int(MediationSettings::removeads) == 1; }

}  // namespace

void CustomAdmanager::awake() {
  // The first manager keeps the handle. A second one still binds its operations and starts the
  // networks, but does not replace it.
  if (!instance) instance = Handle<CustomAdmanager>(this);
  // Binding comes before the network check, so a manager created offline still answers its
  // controls; each operation checks the network again for itself.
  expose("ShowAvailable_ad", [this] { ShowAvailable_ad(); });
  expose("ShowAvailableRewardAds", [this] { ShowAvailableRewardAds(); });
  expose("Show_Available_SmartBanner", [this] { Show_Available_SmartBanner(); });
  expose("Show_Available_RectBanner", [this] { Show_Available_RectBanner(); });
  expose("Hide_All_Available_topBanners", [this] { Hide_All_Available_topBanners(); });
  expose("Hide_All_Available_RectBanners", [this] { Hide_All_Available_RectBanners(); });
  expose("Show_Ovlo_Interstitial_Ad", [this] { Show_Ovlo_Interstitial_Ad(); });
  expose("Show_Ovlo_Rewarded_Ad", [this] { Show_Ovlo_Rewarded_Ad(); });
  if (!online()) return;
  Q::LoadAllAds();
  Initialize_Ovlo_Ads();
}

void CustomAdmanager::on_destroy() {
  // Only the manager that holds the handle may clear it; otherwise destroying a duplicate would
  // drop the one in use.
  if (instance.get() != this) return;
  instance.reset();
}

void CustomAdmanager::Initialize_Ovlo_Ads() {
  MediationSettings::ensure_loaded();
  using M = MediationSettings;
  // The ids are copied, so a later MediationSettings::load reaches this manager only when this
  // method runs again.
  Ovlo_gameId = M::secondary_for_platform(M::Ovlo_IOS_AdsID, M::Ovlo_Android_AdsID);
  Ovlo_Top_banner_Id = M::secondary_for_platform(M::IOS_bannerPlacementId, M::Android_bannerPlacementId);
  Ovlo_Interstitial_ad_Id = M::secondary_for_platform(M::IOS_interstitialPlacementId, M::Android_interstitialPlacementId);
  Ovlo_Rewarded_Ad_Id = M::secondary_for_platform(M::IOS_rewardedPlacementId, M::Android_rewardedPlacementId);
  secondary::banner::set_position(OvloTop_BannerPosition);
  // Passing `this` makes OnInitializationComplete the next step. That callback loads by the ids,
  // which is why they are set first.
  secondary::initialize(Ovlo_gameId, _testMode, this);
  // The timer does not wait for the secondary network. Network state and the banner preference are
  // checked when it fires, not now.
  invoke("Show_Available_SmartBanner", 3.0f, [this] { Show_Available_SmartBanner(); });
}

void CustomAdmanager::OnInitializationComplete() { Load_All_Ovlo_Ads(); }

void CustomAdmanager::Load_All_Ovlo_Ads() {
  if (!online()) return;
  Load_Ovlo_Top_Banner();
  Load_Ovlo_Interstitial_Ad();
  Load_Ovlo_Rewarded_Ad();
}

// The banner load takes no listener, unlike the two loads below.
void CustomAdmanager::Load_Ovlo_Top_Banner() { secondary::banner::load(Ovlo_Top_banner_Id); }
void CustomAdmanager::Load_Ovlo_Interstitial_Ad() { secondary::load(Ovlo_Interstitial_ad_Id, this); }
void CustomAdmanager::Load_Ovlo_Rewarded_Ad() { secondary::load(Ovlo_Rewarded_Ad_Id, this); }

void CustomAdmanager::ShowAvailable_ad() {
  if (!online()) return;
  // The first loaded slot wins: with slot 1 empty and slots 2 and 3 loaded, slot 2 is shown and
  // slot 3 is left for a later request. The secondary placement is tried without asking whether it
  // is loaded.
  if (Q::is_Interstitial_ad_1_Available()) return Q::Show_interStitialAd_1();
  if (Q::is_Interstitial_ad_2_Available()) return Q::Show_interStitialAd_2();
  if (Q::is_Interstitial_ad_3_Available()) return Q::Show_interStitialAd_3();
  Show_Ovlo_Interstitial_Ad();
}

void CustomAdmanager::ShowAvailableRewardAds() {
  if (!online()) return;
  if (Q::IsRewardedAvailable_ad1()) return Q::ShowRewardedVideoAd_1();
  if (Q::IsRewardedAvailable_ad2()) return Q::ShowRewardedVideoAd_2();
  if (Q::IsRewardedAvailable_ad3()) return Q::ShowRewardedVideoAd_3();
  Show_Ovlo_Rewarded_Ad();
}

// Asks the primary slots only. On false, ShowAvailableRewardAds may still try the secondary
// placement.
bool CustomAdmanager::iS_Nevra_rewarded_Ad_Available() {
  if (!online()) return false;
  return Q::IsRewardedAvailable_ad1() || Q::IsRewardedAvailable_ad2() || Q::IsRewardedAvailable_ad3();
}

void CustomAdmanager::Show_Available_SmartBanner() {
  if (!online()) return;
  if (banners_removed()) return;
  // The two tables run in parallel: index k must mean the same slot in both, so change them
  // together.
  bool (*available[])() = {Q::Is_SmartBanner_1_Available, Q::Is_SmartBanner_2_Available, Q::Is_SmartBanner_3_Available};
  void (*show[])() = {Q::ShowSmartBanner_1, Q::ShowSmartBanner_2, Q::ShowSmartBanner_3};
  for (int k = 0; k < 3; ++k)
    if (available[k]()) {
      Q::Hide_allRect_Banner();
      show[k]();
      return;
    }
  Show_Ovlo_Top_Banner();
}

void CustomAdmanager::Show_Available_RectBanner() {
  if (!online()) return;
  if (banners_removed()) return;
  bool (*available[])() = {Q::Is_RectBanner_1_Available, Q::Is_RectBanner_2_Available, Q::Is_RectBanner_3_Available};
  void (*show[])() = {Q::ShowRectBanner_1, Q::ShowRectBanner_2, Q::ShowRectBanner_3};
  for (int k = 0; k < 3; ++k)
    if (available[k]()) {
      // Smart banners are hidden only once a rectangle slot is found; with none available, the
      // screen stays as it is.
      Q::Hide_allSmartBanner();
      show[k]();
      return;
    }
}

void CustomAdmanager::Hide_All_Available_topBanners() {
  if (!online()) return;
  // Either network may be providing the strip, so both are told to hide.
  Q::Hide_allSmartBanner();
  Hide_Ovlo_Top_Banner();
}

void CustomAdmanager::Hide_All_Available_RectBanners() {
  if (!online()) return;
  Q::Hide_allRect_Banner();
}

void CustomAdmanager::Show_Ovlo_Interstitial_Ad() {
  if (!online()) return;
  secondary::show(Ovlo_Interstitial_ad_Id, this);
}

void CustomAdmanager::Show_Ovlo_Rewarded_Ad() {
  if (!online()) return;
  secondary::show(Ovlo_Rewarded_Ad_Id, this);
}

void CustomAdmanager::Show_Ovlo_Top_Banner() {
  if (!online()) return;
  secondary::banner::show(Ovlo_Top_banner_Id);
}

void CustomAdmanager::Hide_Ovlo_Top_Banner() {
  if (!online()) return;
  secondary::banner::hide();
}

void CustomAdmanager::OnOvloAdsShowStart(const std::string& placementId) {
  // Reloading at the start lets the next ad load while this one plays. Other placements match
  // neither test and are ignored.
  if (placementId == Ovlo_Rewarded_Ad_Id) Load_Ovlo_Rewarded_Ad();
  if (placementId == Ovlo_Interstitial_ad_Id) Load_Ovlo_Interstitial_Ad();
}

void CustomAdmanager::LoadNExtScene(const std::string& SceneName) { SceneManager::load(SceneName); }

}  // namespace mf
