/*
 * Wraps the primary network's ad objects behind ad unit ids, keeping them in maps that belong to
 * the run rather than to the component. A load creates the object, connects its events, starts the
 * request and stores it; the show and availability calls then look it up by id. Package events
 * come back through weak handles to the adapter's handlers. Showing an interstitial or rewarded ad
 * records its unit id first, because the close handlers use that id to load the unit again.
 */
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

// A rewarded ad with the ids of its five event connections, kept so that destroy_rewarded_ad can
// disconnect each one. The array order is fixed: loaded, opening, failed to show, earned reward,
// closed.
struct RewardedEntry {
  std::shared_ptr<RewardedAd> ad;
  std::array<ads::HandlerId, 5> handlers{};
};

// The ad objects by unit id. They live for the whole run; a new run (a new engine, in tests)
// starts with empty maps. Never destroyed at exit: the ad objects must not outlive the sandbox
// they belong to in an order the runtime does not control.
struct AdMaps {
  // The sandbox run the maps were filled in; maps() compares it with the current one.
  std::uint64_t run = 0;
  std::map<std::string, std::shared_ptr<BannerView>> banners;
  std::map<std::string, std::shared_ptr<InterstitialAd>> interstitials;
  std::map<std::string, RewardedEntry> rewarded;
};

// Gives access to the maps and empties them when the sandbox run number has changed since the last
// call. Go through this function each time instead of holding a reference across runs, or the
// emptying is skipped.
AdMaps& maps() {
  static AdMaps* m = new AdMaps;
  std::uint64_t run = ads::sandbox_run();
  if (m->run != run) {
    *m = AdMaps{};
    // The reset above also cleared the run number, so it is set again here; otherwise a nonzero
    // run would empty the maps on each call.
    m->run = run;
  }
  return *m;
}

// Looks an id up without inserting it, which operator[] would do. The result is null for an
// unknown id, and otherwise points into the map, so it is valid only until that entry is erased.
template <class Map>
auto* entry_of(Map& map, const std::string& id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

AdsPlugin* AdsPlugin::instance() {
  if (AdsPlugin* kept = SceneManager::kept<AdsPlugin>()) return kept;
  AdsPlugin* found = find_object_of_type<AdsPlugin>(true);
  // An adapter found by searching may not have run awake yet, so it is registered as the kept one
  // here.
  if (found) SceneManager::keep_first(*found);
  return found;
}

void AdsPlugin::awake() {
  // True only when this component is the one kept. A later copy gets false and so adds no second
  // dump section.
  const bool first = SceneManager::keep_first(*this);
  is_rewarded_complete = false;
  MediationSettings::ensure_loaded();
  if (first && dump_section_ == 0) dump_section_ = Automation::add_dump_section(write_ads_dump);
}

void AdsPlugin::start() {
  if (SceneManager::kept<AdsPlugin>() != this) return;  // a copy on its way out
  if (App::reachability() == App::Reachability::NotReachable) {
    Debug::log(Names::kLogNoConnection);
    return;
  }
  initialize_plugin(true);
}

void AdsPlugin::on_destroy() {
  // Zero means no section was registered. A discarded copy still holds zero, so its destruction
  // leaves the kept adapter's section in place.
  if (dump_section_) Automation::remove_dump_section(dump_section_);
  dump_section_ = 0;
}

void AdsPlugin::initialize_plugin(bool user_consent) {
  // Stored before initialisation because create_ad_request reads it for each request: true gives
  // "npa" the value "1", false gives "0".
  MediationSettings::user_consent = user_consent;
  set_ios_app_pause_on_background(true);
  // Completion needs no action, so one shared empty callback is passed.
  static const std::function<void(const InitStatus&)> on_complete = [](const InitStatus&) {};
  initialize(on_complete);
}

AdRequest AdsPlugin::create_ad_request() const {
  return AdRequest::Builder().add_keyword("game").add_extra("npa", MediationSettings::user_consent ? "1" : "0").build();
}

// ---- Banners ----

std::shared_ptr<BannerView> AdsPlugin::create_banner_ad(const std::string& ad_unit_id, AdSize size, AdPosition position) {
  auto view = BannerView::create(ad_unit_id, size, position);
  // The ad object sits in a map that can outlive this component, so the callbacks capture a handle
  // instead of this. Once the adapter is gone get() returns null and the event is dropped.
  Handle<AdsPlugin> self(this);
  view->on_ad_loaded.connect([self] {
    if (auto* p = self.get()) p->handle_ad_loaded();
  });
  view->on_ad_failed_to_load.connect([self](const AdError& e) {
    if (auto* p = self.get()) p->handle_ad_failed_to_load(e);
  });
  view->on_ad_opening.connect([self] {
    if (auto* p = self.get()) p->handle_ad_opened();
  });
  view->on_ad_closed.connect([self] {
    if (auto* p = self.get()) p->handle_ad_closed();
  });
  return view;
}

void AdsPlugin::request_banner_ad(const std::string& ad_unit_id, AdSize size, AdPosition position) {
  auto& banners = maps().banners;
  // The entry's presence alone blocks a second request. A failed load leaves its entry in the map,
  // so it blocks one too.
  if (banners.count(ad_unit_id)) return;
  auto view = create_banner_ad(ad_unit_id, size, position);
  view->load_ad(create_ad_request());
  banners[ad_unit_id] = std::move(view);
}

void AdsPlugin::show_banner_ad(const std::string& ad_unit_id) {
  // Two checks are needed: the first covers an id that was never requested, the second an entry
  // holding a null pointer.
  if (auto* view = entry_of(maps().banners, ad_unit_id); view && *view) (*view)->show();
}

void AdsPlugin::hide_banner_ad(const std::string& ad_unit_id) {
  if (auto* view = entry_of(maps().banners, ad_unit_id); view && *view) (*view)->hide();
}

bool AdsPlugin::is_banner_ad_available(const std::string& ad_unit_id) const {
  auto* view = entry_of(maps().banners, ad_unit_id);
  return view && *view;
}

// ---- Interstitials ----

std::shared_ptr<InterstitialAd> AdsPlugin::create_interstitial_ad(const std::string& ad_unit_id) {
  auto ad = InterstitialAd::create(ad_unit_id);
  Handle<AdsPlugin> self(this);
  ad->on_ad_loaded.connect([self] {
    if (auto* p = self.get()) p->handle_interstitial_loaded();
  });
  ad->on_ad_failed_to_load.connect([self](const AdError& e) {
    if (auto* p = self.get()) p->handle_interstitial_failed_to_load(e);
  });
  ad->on_ad_opening.connect([self] {
    if (auto* p = self.get()) p->handle_interstitial_opened();
  });
  ad->on_ad_closed.connect([self] {
    if (auto* p = self.get()) p->handle_interstitial_closed();
  });
  return ad;
}

void AdsPlugin::load_interstitial_ad(const std::string& ad_unit_id) {
  auto& map = maps().interstitials;
  // A loaded ad is kept. Otherwise the old object is destroyed and its entry erased before a new
  // one is created, so a unit has at most one interstitial in the map.
  if (auto* ad = entry_of(map, ad_unit_id); ad && *ad) {
    if ((*ad)->is_loaded()) return;
    destroy_interstitial_ad(ad_unit_id);
  }
  auto ad = create_interstitial_ad(ad_unit_id);
  ad->load_ad(create_ad_request());
  map[ad_unit_id] = std::move(ad);
}

void AdsPlugin::show_interstitial_ad(const std::string& ad_unit_id) {
  if (!is_interstitial_available(ad_unit_id)) return;
  // Recorded before show() so that the close handler knows which unit to load again.
  temp_inter_id = ad_unit_id;
  // The availability check above proved that the entry exists, so operator[] cannot insert an
  // empty one here.
  maps().interstitials[ad_unit_id]->show();
}

bool AdsPlugin::is_interstitial_available(const std::string& ad_unit_id) const {
  auto* ad = entry_of(maps().interstitials, ad_unit_id);
  return ad && *ad && (*ad)->is_loaded();
}

void AdsPlugin::destroy_interstitial_ad(const std::string& ad_unit_id) {
  auto& map = maps().interstitials;
  auto it = map.find(ad_unit_id);
  if (it == map.end() || !it->second) return;
  // The package object is told to destroy itself while the map still holds it; erasing the entry
  // then drops the map's reference.
  it->second->destroy();
  map.erase(it);
}

// A shown interstitial is used up, so its unit is requested again as soon as it closes.
void AdsPlugin::handle_interstitial_closed() { load_interstitial_ad(temp_inter_id); }

// ---- Rewarded ads ----

std::shared_ptr<RewardedAd> AdsPlugin::create_rewarded_ad(const std::string& ad_unit_id) {
  return RewardedAd::create(ad_unit_id);
}

// Same rule as for interstitials: a loaded ad stays, anything else is replaced. All handlers are
// connected before load_ad, so no event of the new request can be missed.
void AdsPlugin::load_rewarded_ad(const std::string& ad_unit_id) {
  auto& map = maps().rewarded;
  if (auto* e = entry_of(map, ad_unit_id); e && e->ad) {
    if (e->ad->is_loaded()) return;
    destroy_rewarded_ad(ad_unit_id);
  }
  RewardedEntry entry;
  entry.ad = create_rewarded_ad(ad_unit_id);
  Handle<AdsPlugin> self(this);
  // Braced initialisers run left to right, so index 0 is loaded and index 4 is closed.
  // destroy_rewarded_ad relies on these positions; change both places together.
  entry.handlers = {
      entry.ad->on_ad_loaded.connect([self] {
        if (auto* p = self.get()) p->handle_rewarded_ad_loaded();
      }),
      entry.ad->on_ad_opening.connect([self] {
        if (auto* p = self.get()) p->handle_rewarded_ad_opening();
      }),
      entry.ad->on_ad_failed_to_show.connect([self](const AdError& e) {
        if (auto* p = self.get()) p->handle_rewarded_ad_failed_to_show(e);
      }),
      entry.ad->on_user_earned_reward.connect([self](const Reward& r) {
        if (auto* p = self.get()) p->handle_user_earned_reward(r);
      }),
      entry.ad->on_ad_closed.connect([self] {
        if (auto* p = self.get()) p->handle_rewarded_ad_closed();
      }),
  };
  entry.ad->load_ad(create_ad_request());
  map[ad_unit_id] = std::move(entry);
}

bool AdsPlugin::is_rewarded_ad_available(const std::string& ad_unit_id) const {
  auto* e = entry_of(maps().rewarded, ad_unit_id);
  return e && e->ad && e->ad->is_loaded();
}

void AdsPlugin::show_rewarded_video(const std::string& ad_unit_id) {
  if (!is_rewarded_ad_available(ad_unit_id)) return;
  // Cleared before each show so that a reward earned in an earlier ad cannot count for this one.
  is_rewarded_complete = false;
  temp_rewarded_id = ad_unit_id;
  maps().rewarded[ad_unit_id].ad->show();
}

void AdsPlugin::destroy_rewarded_ad(const std::string& ad_unit_id) {
  auto& map = maps().rewarded;
  auto it = map.find(ad_unit_id);
  if (it == map.end() || !it->second.ad) return;
  // The entry is moved out before the erase, so the local copy keeps the ad alive while its
  // handlers are disconnected. Its reference is released on return.
  RewardedEntry entry = std::move(it->second);
  map.erase(it);
  auto& ad = *entry.ad;
  ad.on_ad_loaded.disconnect(entry.handlers[0]);
  ad.on_ad_opening.disconnect(entry.handlers[1]);
  ad.on_ad_failed_to_show.disconnect(entry.handlers[2]);
  ad.on_user_earned_reward.disconnect(entry.handlers[3]);
  ad.on_ad_closed.disconnect(entry.handlers[4]);
}

// Only marks the reward; the completion callback waits until the ad has closed.
void AdsPlugin::handle_user_earned_reward(const Reward&) { is_rewarded_complete = true; }

// Fires the completion callback only if the reward event came before the close. Reward then close:
// the flag is true, the callback runs, the flag is cleared and the unit reloads. Close without
// reward: only the reload happens.
void AdsPlugin::handle_rewarded_ad_closed() {
  if (is_rewarded_complete) {
    if (on_complete_rewarded_video) on_complete_rewarded_video();
    is_rewarded_complete = false;
  }
  load_rewarded_ad(temp_rewarded_id);
}

}  // namespace mf
