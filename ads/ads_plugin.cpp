#include "ads/ads_plugin.h"

#include <array>

#include "ads/ads_dump.h"
#include "ads/mediation_settings.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace mf {

using namespace ads::primary;

namespace {

Handle<AdsPlugin> g_instance;

struct RewardedEntry {
  std::shared_ptr<RewardedAd> ad;
  std::array<ads::HandlerId, 5> handlers{};
};

// The ad objects by unit id. They live for the whole run; a new run (a new engine, in tests)
// starts with empty maps. Never destroyed at exit: the ad objects must not outlive the sandbox
// they belong to in an order the runtime does not control.
struct AdMaps {
  std::uint64_t run = 0;
  std::map<std::string, std::shared_ptr<BannerView>> banners;
  std::map<std::string, std::shared_ptr<InterstitialAd>> interstitials;
  std::map<std::string, RewardedEntry> rewarded;
};

AdMaps& maps() {
  static AdMaps* m = new AdMaps;
  std::uint64_t run = ads::sandbox_run();
  if (m->run != run) {
    *m = AdMaps{};
    m->run = run;
  }
  return *m;
}

template <class Map>
auto* entry_of(Map& map, const std::string& id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

void mark_persistent(AdsPlugin& plugin) {
  GameObject* root = &plugin.object();
  while (root->parent()) root = root->parent();
  SceneManager::dont_destroy_on_load(*root);
}

}  // namespace

AdsPlugin* AdsPlugin::Instance() {
  if (!g_instance) {
    if (auto* found = find_object_of_type<AdsPlugin>(true)) {
      g_instance = Handle<AdsPlugin>(found);
      mark_persistent(*found);
    }
  }
  return g_instance.get();
}

void AdsPlugin::awake() {
  if (!g_instance) {
    g_instance = Handle<AdsPlugin>(this);
    mark_persistent(*this);
  } else if (g_instance.get() != this) {
    destroy(object());
  }
  _IsRewardedComplete = false;
  MediationSettings::ensure_loaded();
  if (g_instance.get() == this && dump_section_ == 0) dump_section_ = Automation::add_dump_section(write_ads_dump);
}

void AdsPlugin::start() {
  if (g_instance.get() != this) return;  // a copy on its way out
  if (App::reachability() == App::Reachability::NotReachable) {
    Debug::log("Error. Check internet connection!");
    return;
  }
  initiliazePlugin(true);
}

void AdsPlugin::on_destroy() {
  if (dump_section_) Automation::remove_dump_section(dump_section_);
  dump_section_ = 0;
  if (g_instance.get() == this) g_instance.reset();
}

void AdsPlugin::initiliazePlugin(bool userConsent) {
  MediationSettings::userConsent = userConsent;
  set_ios_app_pause_on_background(true);
  static const std::function<void(const InitStatus&)> on_complete = [](const InitStatus&) {};
  initialize(on_complete);
}

AdRequest AdsPlugin::CreateAdRequest() const {
  return AdRequest::Builder().add_keyword("game").add_extra("npa", MediationSettings::userConsent ? "1" : "0").build();
}

// ---- Banners ----

std::shared_ptr<BannerView> AdsPlugin::CreateBannerAd(const std::string& adUnitId, AdSize size, AdPosition position) {
  auto view = BannerView::create(adUnitId, size, position);
  Handle<AdsPlugin> self(this);
  view->on_ad_loaded.connect([self] {
    if (auto* p = self.get()) p->HandleAdLoaded();
  });
  view->on_ad_failed_to_load.connect([self](const AdError& e) {
    if (auto* p = self.get()) p->HandleAdFailedToLoad(e);
  });
  view->on_ad_opening.connect([self] {
    if (auto* p = self.get()) p->HandleAdOpened();
  });
  view->on_ad_closed.connect([self] {
    if (auto* p = self.get()) p->HandleAdClosed();
  });
  return view;
}

void AdsPlugin::requestBannerAd(const std::string& adUnitId, AdSize size, AdPosition position) {
  auto& banners = maps().banners;
  if (banners.count(adUnitId)) return;
  auto view = CreateBannerAd(adUnitId, size, position);
  view->load_ad(CreateAdRequest());
  banners[adUnitId] = std::move(view);
}

void AdsPlugin::showBannerAd(const std::string& adUnitId) {
  if (auto* view = entry_of(maps().banners, adUnitId); view && *view) (*view)->show();
}

void AdsPlugin::hideBannerAd(const std::string& adUnitId) {
  if (auto* view = entry_of(maps().banners, adUnitId); view && *view) (*view)->hide();
}

bool AdsPlugin::Is_BannerAd_Available(const std::string& adUnitId) const {
  auto* view = entry_of(maps().banners, adUnitId);
  return view && *view;
}

// ---- Interstitials ----

std::shared_ptr<InterstitialAd> AdsPlugin::CreateInterstitialAd(const std::string& adUnitId) {
  auto ad = InterstitialAd::create(adUnitId);
  Handle<AdsPlugin> self(this);
  ad->on_ad_loaded.connect([self] {
    if (auto* p = self.get()) p->HandleInterstitialLoaded();
  });
  ad->on_ad_failed_to_load.connect([self](const AdError& e) {
    if (auto* p = self.get()) p->HandleInterstitialFailedToLoad(e);
  });
  ad->on_ad_opening.connect([self] {
    if (auto* p = self.get()) p->HandleInterstitialOpened();
  });
  ad->on_ad_closed.connect([self] {
    if (auto* p = self.get()) p->HandleInterstitialClosed();
  });
  return ad;
}

void AdsPlugin::LoadInterstitialAd(const std::string& adUnitId) {
  auto& map = maps().interstitials;
  if (auto* ad = entry_of(map, adUnitId); ad && *ad) {
    if ((*ad)->is_loaded()) return;
    destroyInterstitialAd(adUnitId);
  }
  auto ad = CreateInterstitialAd(adUnitId);
  ad->load_ad(CreateAdRequest());
  map[adUnitId] = std::move(ad);
}

void AdsPlugin::showInterstitialAd(const std::string& adUnitId) {
  if (!IsInterstialAvailable(adUnitId)) return;
  _tempInterId = adUnitId;
  maps().interstitials[adUnitId]->show();
}

bool AdsPlugin::IsInterstialAvailable(const std::string& adUnitId) const {
  auto* ad = entry_of(maps().interstitials, adUnitId);
  return ad && *ad && (*ad)->is_loaded();
}

void AdsPlugin::destroyInterstitialAd(const std::string& adUnitId) {
  auto& map = maps().interstitials;
  auto it = map.find(adUnitId);
  if (it == map.end() || !it->second) return;
  it->second->destroy();
  map.erase(it);
}

void AdsPlugin::HandleInterstitialClosed() { LoadInterstitialAd(_tempInterId); }

// ---- Rewarded ads ----

std::shared_ptr<RewardedAd> AdsPlugin::CreateRewardedAd(const std::string& adUnitID) {
  return RewardedAd::create(adUnitID);
}

void AdsPlugin::LoadRewardedAd(const std::string& adUnitId) {
  auto& map = maps().rewarded;
  if (auto* e = entry_of(map, adUnitId); e && e->ad) {
    if (e->ad->is_loaded()) return;
    destroyRewardedAd(adUnitId);
  }
  RewardedEntry entry;
  entry.ad = CreateRewardedAd(adUnitId);
  Handle<AdsPlugin> self(this);
  entry.handlers = {
      entry.ad->on_ad_loaded.connect([self] {
        if (auto* p = self.get()) p->HandleRewardedAdLoaded();
      }),
      entry.ad->on_ad_opening.connect([self] {
        if (auto* p = self.get()) p->HandleRewardedAdOpening();
      }),
      entry.ad->on_ad_failed_to_show.connect([self](const AdError& e) {
        if (auto* p = self.get()) p->HandleRewardedAdFailedToShow(e);
      }),
      entry.ad->on_user_earned_reward.connect([self](const Reward& r) {
        if (auto* p = self.get()) p->HandleUserEarnedReward(r);
      }),
      entry.ad->on_ad_closed.connect([self] {
        if (auto* p = self.get()) p->HandleRewardedAdClosed();
      }),
  };
  entry.ad->load_ad(CreateAdRequest());
  map[adUnitId] = std::move(entry);
}

bool AdsPlugin::IsRewardedAdAvailable(const std::string& adUnitId) const {
  auto* e = entry_of(maps().rewarded, adUnitId);
  return e && e->ad && e->ad->is_loaded();
}

void AdsPlugin::ShowRewardedVideo(const std::string& adUnitId) {
  if (!IsRewardedAdAvailable(adUnitId)) return;
  _IsRewardedComplete = false;
  _tempRewardedId = adUnitId;
  maps().rewarded[adUnitId].ad->show();
}

void AdsPlugin::destroyRewardedAd(const std::string& adUnitId) {
  auto& map = maps().rewarded;
  auto it = map.find(adUnitId);
  if (it == map.end() || !it->second.ad) return;
  RewardedEntry entry = std::move(it->second);
  map.erase(it);
  auto& ad = *entry.ad;
  ad.on_ad_loaded.disconnect(entry.handlers[0]);
  ad.on_ad_opening.disconnect(entry.handlers[1]);
  ad.on_ad_failed_to_show.disconnect(entry.handlers[2]);
  ad.on_user_earned_reward.disconnect(entry.handlers[3]);
  ad.on_ad_closed.disconnect(entry.handlers[4]);
}

void AdsPlugin::HandleUserEarnedReward(const Reward&) { _IsRewardedComplete = true; }

void AdsPlugin::HandleRewardedAdClosed() {
  if (_IsRewardedComplete) {
    if (onCompleteRewardedVideo) onCompleteRewardedVideo();
    _IsRewardedComplete = false;
  }
  LoadRewardedAd(_tempRewardedId);
}

}  // namespace mf
