#pragma once
// Client package of the primary ad network (a sandbox: see sandbox_settings.h).
//
//   primary::initialize([](const primary::InitStatus&) {});
//   auto request = primary::AdRequest::Builder().add_keyword("game").add_extra("npa", "1").build();
//   auto ad = primary::InterstitialAd::create("nv-app-0000000000000000/0000000301");
//   ad->on_ad_loaded.connect([] { ... });
//   ad->load_ad(request);          // answered after the latency, filled or not
//   if (ad->is_loaded()) ad->show();
//
// Ad unit ids have the form "nv-app-" + 16-digit publisher number + "/" + 10-digit unit number;
// an id of another form fails to load with AdError::InvalidRequest. Application ids use "~" in
// place of "/".
//
// Threading: the network answers on its own worker thread; the package hands every answer to
// the main thread (mf::main_thread_queue) before raising an event, so every handler runs on
// the main thread, in the frame after the answer. Calls are main-thread only.
//
// Full-screen ads (interstitial, rewarded) open an overlay with a button object named
// "ad_close". Headless, the overlay closes itself after SandboxSettings::auto_close_seconds.
// A rewarded ad earns its reward after SandboxSettings::reward_seconds on screen; closing it
// earlier earns nothing. Only one full-screen ad can be on screen; showing another fails.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/events.h"
#include "platform/handle.h"

namespace mf {
class GameObject;
}

namespace mf::ads::primary {

// Fixed parts of the network's identifiers.
inline constexpr const char* kIdPrefix = "nv-app-";

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
  float width = 0;   // reference pixels (the 1080 x 1920 screen); ignored when full_width
  float height = 0;  // reference pixels
  bool full_width = false;
  const char* name = "custom";
  static AdSize smart_banner() { return {0, 150, true, "smart"}; }               // full width x 150
  static AdSize medium_rectangle() { return {900, 750, false, "rectangle"}; }    // 900 x 750
};

class AdRequest {
 public:
  class Builder {
   public:
    Builder& add_keyword(std::string keyword);
    Builder& add_extra(std::string key, std::string value);  // a later value for a key wins
    AdRequest build() const;

   private:
    std::vector<std::string> keywords_;
    std::map<std::string, std::string> extras_;
  };
  const std::vector<std::string>& keywords() const { return keywords_; }
  const std::map<std::string, std::string>& extras() const { return extras_; }
  // The extra's value, or "" when the request has none for the key.
  std::string extra(const std::string& key) const;

 private:
  std::vector<std::string> keywords_;
  std::map<std::string, std::string> extras_;
};

struct AdError {
  enum Code { Internal = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3, Timeout = 4, AlreadyShowing = 5, NotReady = 6 };
  int code = Internal;
  std::string message;
};

struct Reward {
  std::string type = "reward";
  double amount = 1;
};

struct InitStatus {
  bool ready = true;
};

// Starts the network; the callback runs on the main thread once it is ready. Calling it again
// starts nothing new and calls the new callback when ready.
void initialize(std::function<void(const InitStatus&)> on_complete);
bool initialized();
int initialize_calls();  // times initialize was called this run (the sandbox counts them)
// Whether the app is paused while a full-screen ad covers it (an iOS setting of the package).
void set_ios_app_pause_on_background(bool pause);
bool ios_app_pause_on_background();

// Every load the sandbox has received this run, in order (what a network's dashboard shows).
struct SentRequest {
  std::string kind;  // "banner", "interstitial", "rewarded"
  std::string unit;
  AdRequest request;
};
const std::vector<SentRequest>& sent_requests();

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> create(std::string unit_id, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // Starts a load; a loaded banner appears at once unless hidden. Loading again replaces the ad.
  void load_ad(const AdRequest& request);
  void show();
  void hide();
  void destroy();  // removes the strip; the view does nothing after this

  const std::string& unit_id() const { return unit_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool loaded() const { return loaded_; }
  bool hidden() const { return hidden_; }
  bool on_screen() const { return loaded_ && !hidden_ && !destroyed_; }

  Event<> on_ad_loaded;
  Event<AdError> on_ad_failed_to_load;
  Event<> on_ad_opening;  // the player tapped the banner
  Event<> on_ad_closed;   // the player came back from it

 private:
  BannerView(std::string unit_id, AdSize size, AdPosition position);
  void answer(int load, bool filled, AdError error);
  void update_strip();
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false, hidden_ = false, destroyed_ = false;
  int load_ = 0;  // a newer load makes older answers stale
  std::uint64_t run_ = 0;
  Handle<GameObject> strip_;
};

// Shared by interstitials and rewarded ads: load, loaded state, show, the overlay.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  void load_ad(const AdRequest& request);
  // True from the loaded answer until it is shown (a shown ad must be loaded again).
  bool is_loaded() const { return loaded_; }
  bool showing() const { return showing_; }
  void show();
  // Ends loads and every further event. An ad on screen stays there until the player closes
  // it (so does one whose object is released while it shows).
  void destroy();
  const std::string& unit_id() const { return unit_; }

  Event<> on_ad_loaded;
  Event<AdError> on_ad_failed_to_load;
  Event<AdError> on_ad_failed_to_show;
  Event<> on_ad_opening;
  Event<> on_ad_closed;

 protected:
  FullScreenAd(std::string unit_id, bool rewarded);
  virtual void earned() {}

 private:
  void answer(int load, bool filled, AdError error);
  void present(int load, bool ok);
  std::string unit_;
  bool rewarded_;
  bool loaded_ = false, showing_ = false, destroyed_ = false;
  int load_ = 0;
  std::uint64_t run_ = 0;
  int overlay_ = 0;  // id of this ad's overlay while it shows
};

class InterstitialAd : public FullScreenAd {
 public:
  static std::shared_ptr<InterstitialAd> create(std::string unit_id);

 private:
  explicit InterstitialAd(std::string unit_id) : FullScreenAd(std::move(unit_id), false) {}
};

class RewardedAd : public FullScreenAd {
 public:
  static std::shared_ptr<RewardedAd> create(std::string unit_id);
  Event<Reward> on_user_earned_reward;

 private:
  explicit RewardedAd(std::string unit_id) : FullScreenAd(std::move(unit_id), true) {}
  void earned() override;
};

}  // namespace mf::ads::primary
