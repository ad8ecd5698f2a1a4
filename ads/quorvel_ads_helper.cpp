/*
 * Turns numbered slots into calls on the primary network's adapter. Each slot method passes its
 * own unit id to a small helper, which fetches the adapter through adapter() and does nothing, or
 * answers false, when there is none. The ids are static strings filled from MediationSettings on
 * first use, so no caller has to initialise anything beforehand.
 */
#include "ads/quorvel_ads_helper.h"

#include "ads/ads_plugin.h"
#include "ads/mediation_settings.h"

namespace mf {

using ads::primary::AdSize;

namespace {

// Process-wide and never reset here, so the ids outlive a scene change.
bool g_initialised = false;

// The helpers below all reach the plugin through this function, which is what guarantees filled
// ids even when the first call is a show or an availability test. The result can be null and has
// to be checked.
AdsPlugin* adapter() {
  QuorvelAdsHelper::ensure_initialised();
  return AdsPlugin::instance();
}

// The id must stay a reference. On the very first call the slot's string is still unfilled when it
// is passed, and adapter() then fills that same string before it is used here; a parameter taken
// by value would keep the old text. The same holds for the other helpers.
void request_smart(const std::string& id) {
  if (auto* a = adapter()) a->request_banner_ad(id, AdSize::smart_banner(), QuorvelAdsHelper::smart_banner_position);
}
void request_rect(const std::string& id) {
  // Size and position are given only with the request. From then on smart and rectangle banners
  // are told apart by unit id alone, so both kinds share the show, hide and availability helpers.
  if (auto* a = adapter()) a->request_banner_ad(id, AdSize::medium_rectangle(), QuorvelAdsHelper::rect_banner_position);
}
void show_banner(const std::string& id) {
  if (auto* a = adapter()) a->show_banner_ad(id);
}
void hide_banner(const std::string& id) {
  if (auto* a = adapter()) a->hide_banner_ad(id);
}
bool banner_available(const std::string& id) {
  auto* a = adapter();
  // Without an adapter the slot counts as unavailable, so a caller that tries slots in order moves
  // on to its next choice.
  return a && a->is_banner_ad_available(id);
}
void show_interstitial(const std::string& id) {
  if (auto* a = adapter()) a->show_interstitial_ad(id);
}
bool interstitial_available(const std::string& id) {
  auto* a = adapter();
  return a && a->is_interstitial_available(id);
}
void load_interstitial(const std::string& id) {
  if (auto* a = adapter()) a->load_interstitial_ad(id);
}
void load_rewarded(const std::string& id) {
  if (auto* a = adapter()) a->load_rewarded_ad(id);
}
bool rewarded_available(const std::string& id) {
  auto* a = adapter();
  return a && a->is_rewarded_ad_available(id);
}
void show_rewarded(const std::string& id) {
  if (auto* a = adapter()) a->show_rewarded_video(id);
}

}  // namespace

void QuorvelAdsHelper::ensure_initialised() {
  if (g_initialised) return;
  reload_ids();
}

void QuorvelAdsHelper::reload_ids() {
  // Set whether or not the settings could be read, so later calls do not retry. To bring changed
  // settings into the slots, call this method directly: ensure_initialised no longer copies them.
  g_initialised = true;
  MediationSettings::ensure_loaded();
  using M = MediationSettings;
  // These are copies of the Android values, used on every platform. A new slot needs a line here,
  // or its id stays as declared.
  application_id = M::android_application_id;
  smart_banner_ad_unit_id_1 = M::android_smart_banner_ad_unit_id_1;
  smart_banner_ad_unit_id_2 = M::android_smart_banner_ad_unit_id_2;
  smart_banner_ad_unit_id_3 = M::android_smart_banner_ad_unit_id_3;
  medium_rect_ad_unit_id_1 = M::android_medium_rect_ad_unit_id_1;
  medium_rect_ad_unit_id_2 = M::android_medium_rect_ad_unit_id_2;
  medium_rect_ad_unit_id_3 = M::android_medium_rect_ad_unit_id_3;
  interstitial_ad_1 = M::android_interstitial_ad_1;
  interstitial_ad_2 = M::android_interstitial_ad_2;
  interstitial_ad_3 = M::android_interstitial_ad_3;
  rewarded_ad_unit_id_1 = M::android_rewarded_ad_unit_id_1;
  rewarded_ad_unit_id_2 = M::android_rewarded_ad_unit_id_2;
  rewarded_ad_unit_id_3 = M::android_rewarded_ad_unit_id_3;
}

// From here each method ties one slot number to its id. Loading a banner slot makes the request
// that carries its size and position; showing it only passes on the id.
void QuorvelAdsHelper::load_smart_banner_1() { request_smart(smart_banner_ad_unit_id_1); }
void QuorvelAdsHelper::load_smart_banner_2() { request_smart(smart_banner_ad_unit_id_2); }
void QuorvelAdsHelper::load_smart_banner_3() { request_smart(smart_banner_ad_unit_id_3); }
void QuorvelAdsHelper::load_rect_banner_1() { request_rect(medium_rect_ad_unit_id_1); }
void QuorvelAdsHelper::load_rect_banner_2() { request_rect(medium_rect_ad_unit_id_2); }
void QuorvelAdsHelper::load_rect_banner_3() { request_rect(medium_rect_ad_unit_id_3); }
void QuorvelAdsHelper::show_smart_banner_1() { show_banner(smart_banner_ad_unit_id_1); }
void QuorvelAdsHelper::show_smart_banner_2() { show_banner(smart_banner_ad_unit_id_2); }
void QuorvelAdsHelper::show_smart_banner_3() { show_banner(smart_banner_ad_unit_id_3); }
void QuorvelAdsHelper::show_rect_banner_1() { show_banner(medium_rect_ad_unit_id_1); }
void QuorvelAdsHelper::show_rect_banner_2() { show_banner(medium_rect_ad_unit_id_2); }
void QuorvelAdsHelper::show_rect_banner_3() { show_banner(medium_rect_ad_unit_id_3); }
// Availability is asked of the adapter at each call and nothing is cached here, so the answer can
// change between two calls.
bool QuorvelAdsHelper::is_smart_banner_1_available() { return banner_available(smart_banner_ad_unit_id_1); }
bool QuorvelAdsHelper::is_smart_banner_2_available() { return banner_available(smart_banner_ad_unit_id_2); }
bool QuorvelAdsHelper::is_smart_banner_3_available() { return banner_available(smart_banner_ad_unit_id_3); }
bool QuorvelAdsHelper::is_rect_banner_1_available() { return banner_available(medium_rect_ad_unit_id_1); }
bool QuorvelAdsHelper::is_rect_banner_2_available() { return banner_available(medium_rect_ad_unit_id_2); }
bool QuorvelAdsHelper::is_rect_banner_3_available() { return banner_available(medium_rect_ad_unit_id_3); }
void QuorvelAdsHelper::show_interstitial_ad_1() { show_interstitial(interstitial_ad_1); }
void QuorvelAdsHelper::show_interstitial_ad_2() { show_interstitial(interstitial_ad_2); }
void QuorvelAdsHelper::show_interstitial_ad_3() { show_interstitial(interstitial_ad_3); }
bool QuorvelAdsHelper::is_interstitial_ad_1_available() { return interstitial_available(interstitial_ad_1); }
bool QuorvelAdsHelper::is_interstitial_ad_2_available() { return interstitial_available(interstitial_ad_2); }
bool QuorvelAdsHelper::is_interstitial_ad_3_available() { return interstitial_available(interstitial_ad_3); }
void QuorvelAdsHelper::load_rewarded_video_1() { load_rewarded(rewarded_ad_unit_id_1); }
void QuorvelAdsHelper::load_rewarded_video_2() { load_rewarded(rewarded_ad_unit_id_2); }
void QuorvelAdsHelper::load_rewarded_video_3() { load_rewarded(rewarded_ad_unit_id_3); }
bool QuorvelAdsHelper::is_rewarded_available_ad_1() { return rewarded_available(rewarded_ad_unit_id_1); }
bool QuorvelAdsHelper::is_rewarded_available_ad_2() { return rewarded_available(rewarded_ad_unit_id_2); }
bool QuorvelAdsHelper::is_rewarded_available_ad_3() { return rewarded_available(rewarded_ad_unit_id_3); }
void QuorvelAdsHelper::show_rewarded_video_ad_1() { show_rewarded(rewarded_ad_unit_id_1); }
void QuorvelAdsHelper::show_rewarded_video_ad_2() { show_rewarded(rewarded_ad_unit_id_2); }
void QuorvelAdsHelper::show_rewarded_video_ad_3() { show_rewarded(rewarded_ad_unit_id_3); }

void QuorvelAdsHelper::load_all_smart_banner_ads() {
  load_smart_banner_1();
  load_smart_banner_2();
  load_smart_banner_3();
}

void QuorvelAdsHelper::load_all_rect_banner_ads() {
  load_rect_banner_1();
  load_rect_banner_2();
  load_rect_banner_3();
}

void QuorvelAdsHelper::load_all_interstitial_ads() {
  // Fills the ids before the first one is passed on. adapter() makes the same check, so a repeated
  // call costs only a flag test.
  ensure_initialised();
  load_interstitial(interstitial_ad_1);
  load_interstitial(interstitial_ad_2);
  load_interstitial(interstitial_ad_3);
}

void QuorvelAdsHelper::load_all_rewarded_ads() {
  load_rewarded_video_1();
  load_rewarded_video_2();
  load_rewarded_video_3();
}

// Tells all three slots to hide without asking which one is showing, so callers need not remember
// the slot they showed.
void QuorvelAdsHelper::hide_all_smart_banner() {
  ensure_initialised();
  hide_banner(smart_banner_ad_unit_id_1);
  hide_banner(smart_banner_ad_unit_id_2);
  hide_banner(smart_banner_ad_unit_id_3);
}

void QuorvelAdsHelper::hide_all_rect_banner() {
  ensure_initialised();
  hide_banner(medium_rect_ad_unit_id_1);
  hide_banner(medium_rect_ad_unit_id_2);
  hide_banner(medium_rect_ad_unit_id_3);
}

void QuorvelAdsHelper::hide_all_banner_ads() {
  hide_all_rect_banner();
  hide_all_smart_banner();
}

void QuorvelAdsHelper::load_all_ads() {
  load_all_smart_banner_ads();
  load_all_rect_banner_ads();
  load_all_interstitial_ads();
  load_all_rewarded_ads();
  // Hiding comes after the banner requests, so loading leaves no banner up and a later show call
  // decides what appears. It also takes down a banner that was already showing when this was
  // called.
  hide_all_banner_ads();
}

// Finds the slot number for a unit id within one format: 1 to 3, or 0 when nothing matches. For
// example, a Rewarded id equal to rewarded_ad_unit_id_2 matches at k = 1 and gives 2.
int QuorvelAdsHelper::slot_of(ads::AdFormat format, const std::string& unit_id) {
  ensure_initialised();
  // Pointers avoid copying the strings. Each case that goes on to the loop must set all three,
  // since the loop dereferences them; a new format therefore needs its own case.
  const std::string* ids[3] = {nullptr, nullptr, nullptr};
  switch (format) {
    case ads::AdFormat::SmartBanner: ids[0] = &smart_banner_ad_unit_id_1, ids[1] = &smart_banner_ad_unit_id_2, ids[2] = &smart_banner_ad_unit_id_3; break;
    case ads::AdFormat::RectangleBanner: ids[0] = &medium_rect_ad_unit_id_1, ids[1] = &medium_rect_ad_unit_id_2, ids[2] = &medium_rect_ad_unit_id_3; break;
    case ads::AdFormat::Interstitial: ids[0] = &interstitial_ad_1, ids[1] = &interstitial_ad_2, ids[2] = &interstitial_ad_3; break;
    case ads::AdFormat::Rewarded: ids[0] = &rewarded_ad_unit_id_1, ids[1] = &rewarded_ad_unit_id_2, ids[2] = &rewarded_ad_unit_id_3; break;
    // This format has no numbered slots here, and returning now keeps the loop from following null
    // pointers.
    case ads::AdFormat::Banner: return 0;
  }
  // The empty test keeps a blank id from matching a slot that was never configured. If two slots
  // share an id, the lower number wins: the same id in slots 1 and 3 gives 1.
  for (int k = 0; k < 3; ++k)
    if (!unit_id.empty() && *ids[k] == unit_id) return k + 1;
  return 0;
}

}  // namespace mf
