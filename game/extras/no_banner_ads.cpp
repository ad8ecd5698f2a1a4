/*
 * Two stored flags drive the switch: one says whether banners are off now, the other that the
 * purchase was made, and turning the switch off clears only the first. The button handlers decide
 * which change is due and leave it to set_removed, which stores the flag, calls the scene's ad
 * hooks and refreshes the caption.
 */
#include "game/extras/no_banner_ads.h"

#include "game/extras/extras_keys.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui.h"

namespace mf::extras {

bool banners_removed() { return PlayerPrefs::get_int(kRemoveAdKey) == 1; }
bool no_ads_purchased() { return PlayerPrefs::get_int(kNoAdsPurchaseKey) == 1; }

void NoBannerAds::awake() {
  expose(Names::kOpen, [this] { btn_no_banner_ads(); });
  expose(Names::kBuy, [this] { btn_buy_no_banner_ads(); });
  expose(Names::kCancel, [this] { btn_cancel_no_banner_ads(); });
  expose(Names::kRestore, [this] { btn_restore_purchases(); });
  section_ = Automation::add_dump_section([](Json& out) {
    out["no_banner_ads"] = banners_removed();
    out["no_banner_ads_purchased"] = no_ads_purchased();
  });
}

void NoBannerAds::on_destroy() { Automation::remove_dump_section(section_); }

void NoBannerAds::start() { show_state(); }

void NoBannerAds::show_state() {
  if (Label* l = caption.get()) l->text = std::string("NO BANNER ADS  ") + (banners_removed() ? "ON" : "OFF");
}

// The flag is stored first because show_state reads it back from the store; a caption refreshed
// earlier would still show the old state.
void NoBannerAds::set_removed(bool removed) {
  PlayerPrefs::set_int(kRemoveAdKey, removed ? 1 : 0);
  if (removed) {
    AdHooks::call(ads_of(hooks).hide_top_banners);
    AdHooks::call(ads_of(hooks).hide_rect_banners);
    AdHooks::call(ads_of(hooks).hide_secondary_top_banner);
  } else {
    AdHooks::call(ads_of(hooks).show_smart_banner);
  }
  show_state();
}

void NoBannerAds::btn_no_banner_ads() {
  if (banners_removed()) return set_removed(false);
  // With the purchase at 1 and the switch at 0 this turns it on without asking; with both at 0 the
  // panel opens instead.
  if (no_ads_purchased()) return set_removed(true);
  if (GameObject* p = confirm_panel.get()) p->set_active(true);
}

void NoBannerAds::btn_buy_no_banner_ads() {
  if (GameObject* p = confirm_panel.get()) p->set_active(false);
  // The sandbox shop: the purchase always goes through and is remembered by the shop.
  PlayerPrefs::set_int(kNoAdsPurchaseKey, 1);
  Debug::log(Names::kLogPurchase);
  set_removed(true);
}

void NoBannerAds::btn_cancel_no_banner_ads() {
  if (GameObject* p = confirm_panel.get()) p->set_active(false);
}

void NoBannerAds::btn_restore_purchases() {
  // Restoring while the switch is already on only repeats the same write and hide calls.
  if (!no_ads_purchased()) {
    Debug::log(Names::kLogNothingToRestore);
    return;
  }
  Debug::log(Names::kLogRestored);
  set_removed(true);
}

}  // namespace mf::extras
