#pragma once
// The one component that talks to the primary ad network's package. It keeps one ad object per
// ad unit id (banner views, interstitials, rewarded ads) so that callers load, ask, show and hide
// by unit id alone. Every call comes through QuorvelAdsHelper.
//
// A persistent singleton (SceneManager::keep_first): the first adapter survives scene loads,
// later copies destroy their own object. When it starts with the network reachable it initialises the package (once per
// launch). Closing an interstitial or rewarded ad loads that unit again at once.
//
// The package's events reach the handlers on the main thread (the package hands them over from
// its worker thread), so the handlers touch game state without locking.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/automation.h"
#include "platform/object.h"

namespace mf {

class AdsPlugin : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogNoConnection = "Error. Check internet connection!";
  };

  // Called when a rewarded ad closes after its reward was earned. Nothing in the game sets it.
  std::function<void()> on_complete_rewarded_video;
  bool is_rewarded_complete = false;
  std::string temp_inter_id;     // unit of the last interstitial shown
  std::string temp_rewarded_id;  // unit of the last rewarded ad shown

  // The kept adapter (SceneManager::kept); if none, the first adapter found in the loaded scenes
  // (which is then kept, across loads). Never creates one: nullptr if there is none.
  static AdsPlugin* instance();

  void initialize_plugin(bool user_consent);
  // Keyword "game", extra "npa" = "1" when MediationSettings::user_consent, else "0".
  ads::primary::AdRequest create_ad_request() const;

  std::shared_ptr<ads::primary::BannerView> create_banner_ad(const std::string& ad_unit_id, ads::primary::AdSize size,
                                                           ads::primary::AdPosition position);
  // A unit id is requested once per run; later requests (even after a failed load) do nothing.
  void request_banner_ad(const std::string& ad_unit_id, ads::primary::AdSize size, ads::primary::AdPosition position);
  void show_banner_ad(const std::string& ad_unit_id);
  void hide_banner_ad(const std::string& ad_unit_id);
  // True once the unit was requested, whether or not an ad has arrived.
  bool is_banner_ad_available(const std::string& ad_unit_id) const;

  std::shared_ptr<ads::primary::InterstitialAd> create_interstitial_ad(const std::string& ad_unit_id);
  // Keeps a loaded ad; anything else for the unit (loading, failed, shown) is replaced by a new load.
  void load_interstitial_ad(const std::string& ad_unit_id);
  void show_interstitial_ad(const std::string& ad_unit_id);
  bool is_interstitial_available(const std::string& ad_unit_id) const;
  void destroy_interstitial_ad(const std::string& ad_unit_id);

  std::shared_ptr<ads::primary::RewardedAd> create_rewarded_ad(const std::string& ad_unit_id);
  void load_rewarded_ad(const std::string& ad_unit_id);
  bool is_rewarded_ad_available(const std::string& ad_unit_id) const;
  void show_rewarded_video(const std::string& ad_unit_id);
  void destroy_rewarded_ad(const std::string& ad_unit_id);

  // Handlers of the package's events.
  void handle_ad_loaded() {}
  void handle_ad_failed_to_load(const ads::primary::AdError&) {}
  void handle_ad_opened() {}
  void handle_ad_closed() {}
  void handle_interstitial_loaded() {}
  void handle_interstitial_failed_to_load(const ads::primary::AdError&) {}
  void handle_interstitial_opened() {}
  void handle_interstitial_closed();
  void handle_rewarded_ad_loaded() {}
  void handle_rewarded_ad_opening() {}
  void handle_rewarded_ad_failed_to_show(const ads::primary::AdError&) {}
  void handle_user_earned_reward(const ads::primary::Reward&);
  void handle_rewarded_ad_closed();

  void awake() override;
  void start() override;
  void on_destroy() override;

 private:
  Automation::SectionId dump_section_ = 0;
};

}  // namespace mf
