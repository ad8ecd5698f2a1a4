#pragma once
// "No banner ads": a settings switch bought once from the (sandbox) shop. Buying asks for a
// confirmation; the purchase writes the "removead" key the ad manager already reads, so its own
// banner rule stops showing banners, and the banners on screen go at once. The shop remembers
// the purchase apart from the progress, so "restore" brings it back after a reset or when the
// switch was turned off; turning the switch off shows banners again without losing the purchase.

#include "game/hooks/game_hooks.h"
#include "platform/automation.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {
class Label;
}

namespace mf::extras {

bool banners_removed();   // "removead" holds 1
bool no_ads_purchased();  // the shop's record

class NoBannerAds : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kOpen = "btn_no_banner_ads";
    static constexpr const char* kBuy = "btn_buy_no_banner_ads";
    static constexpr const char* kCancel = "btn_cancel_no_banner_ads";
    static constexpr const char* kRestore = "btn_restore_purchases";
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogPurchase = "purchase: no banner ads";
    static constexpr const char* kLogNothingToRestore = "restore: nothing to restore";
    static constexpr const char* kLogRestored = "restore: no banner ads";
  };

  Handle<Label> caption;            // of the switch: "NO BANNER ADS  ON/OFF"
  Handle<GameObject> confirm_panel;  // "buy for ...?" with buy and cancel
  Handle<GameHooks> hooks;          // the scene's ad calls

  void awake() override;
  void start() override;
  void on_destroy() override;

  void btn_no_banner_ads();     // the switch: off -> on asks to buy unless bought
  void btn_buy_no_banner_ads();  // the confirmation's yes: the sandbox purchase
  void btn_cancel_no_banner_ads();
  void btn_restore_purchases();

 private:
  void set_removed(bool removed);
  void show_state();
  Automation::SectionId section_ = 0;
};

}  // namespace mf::extras
