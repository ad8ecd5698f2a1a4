/*
 * Plays the client side of the primary network on top of the sandbox runtime. A load is recorded,
 * answered after the configured latency, and comes back through the ad's answer(), which updates
 * its state and raises the event. A full-screen show takes a second round trip into present(),
 * which opens the overlay and turns its reward and close callbacks into events. Ads remember the
 * run they were made in and number their loads, so work from an ended run or a superseded load is
 * dropped.
 */
#include "platform/ads/primary_network.h"

#include <cctype>

#include "platform/ads/sandbox_runtime.h"
#include "platform/ads/sandbox_settings.h"
#include "platform/scene.h"

namespace mf::ads::primary {

using detail::answer_later;
using detail::raise_later;
using detail::runtime;
using detail::runtime_of;

namespace {

bool digits(std::string_view s, std::size_t n) {
  if (s.size() != n) return false;
  // The cast matters because isdigit is undefined for negative char values.
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// kIdPrefix + 16 digits + `separator` + 10 digits.
bool well_formed(std::string_view id, char separator) {
  // For "nv-app-0000000000000000/0000000301" the prefix is removed, the cut falls at index 16, and
  // the 10 digits after it are checked. An id shorter than the prefix just fails the comparison.
  std::string_view prefix = kIdPrefix;
  if (id.substr(0, prefix.size()) != prefix) return false;
  id.remove_prefix(prefix.size());
  auto cut = id.find(separator);
  return cut != std::string_view::npos && digits(id.substr(0, cut), 16) && digits(id.substr(cut + 1), 10);
}

AdError unfilled_error(const SandboxSettings& s) {
  switch (s.unfilled_error) {
    case UnfilledError::NoFill: return {AdError::NoFill, "No fill."};
    case UnfilledError::NetworkError: return {AdError::NetworkError, "Network error."};
    case UnfilledError::InternalError: return {AdError::Internal, "Internal error."};
    case UnfilledError::Timeout: return {AdError::Timeout, "The request timed out."};
  }
  return {AdError::Internal, "Internal error."};
}

// Sends a load to the network: records it, then answers `on_answer` on the main thread.
template <class Ad>
void send_load(const char* kind, const std::string& unit, const AdRequest& request, std::weak_ptr<Ad> ad, int load,
               void (Ad::*on_answer)(int, bool, AdError)) {
  auto* rt = runtime();
  if (!rt) return;
  // Recorded before the id is checked, so sent_requests() also lists loads with malformed ids.
  rt->sent.push_back({kind, unit, request});
  auto settings = sandbox_settings();
  bool valid = well_formed(unit, '/');
  AdError error = valid ? unfilled_error(settings) : AdError{AdError::InvalidRequest, "Invalid ad unit id: " + unit};
  // A malformed id gets a fill rate of 0, so it fails through the same delayed path as an unfilled
  // request. The error is chosen up front and ignored by answer() when the load is filled.
  answer_later(rt->primary, settings.latency_seconds, valid ? settings.fill_rate : 0.0f,
               [ad, load, error, on_answer](bool filled) {
                 // Holding the ad weakly lets the game release it during a load; the answer then
                 // goes nowhere.
                 if (auto a = ad.lock()) ((*a).*on_answer)(load, filled, error);
               });
}

}  // namespace

AdRequest::Builder& AdRequest::Builder::add_keyword(std::string keyword) {
  keywords_.push_back(std::move(keyword));
  return *this;
}

AdRequest::Builder& AdRequest::Builder::add_extra(std::string key, std::string value) {
  extras_[std::move(key)] = std::move(value);
  return *this;
}

// Copies the collected values, so the builder can go on to build further requests.
AdRequest AdRequest::Builder::build() const {
  AdRequest r;
  r.keywords_ = keywords_;
  r.extras_ = extras_;
  return r;
}

std::string AdRequest::extra(const std::string& key) const {
  auto it = extras_.find(key);
  return it == extras_.end() ? std::string() : it->second;
}

// Three cases: already started, the callback is scheduled with no delay; still starting, it joins
// the waiting list; not started, it joins the list and begins the start. An empty callback is
// accepted in each of them.
void initialize(std::function<void(const InitStatus&)> on_complete) {
  auto* rt = runtime();
  if (!rt) return;
  ++rt->primary_initialize_calls;
  std::uint64_t run = rt->id;
  if (rt->primary_initialized) {
    raise_later(rt->primary, 0, [on_complete] {
      if (on_complete) on_complete(InitStatus{});
    });
    return;
  }
  rt->init_waiting.push_back(std::move(on_complete));
  if (rt->primary_initializing) return;
  rt->primary_initializing = true;
  raise_later(rt->primary, sandbox_settings().latency_seconds, [run] {
    auto* r = runtime_of(run);
    r->primary_initialized = true;
    r->primary_initializing = false;
    // The list is taken out before the callbacks run, so one that calls initialize() again cannot
    // change the vector being walked. The flags are already set, so such a call takes the early
    // branch above.
    auto waiting = std::move(r->init_waiting);
    r->init_waiting.clear();
    for (auto& cb : waiting)
      if (cb) cb(InitStatus{});
  });
}

bool initialized() {
  auto* rt = runtime_of();
  return rt && rt->primary_initialized;
}

int initialize_calls() {
  auto* rt = runtime_of();
  return rt ? rt->primary_initialize_calls : 0;
}

void set_ios_app_pause_on_background(bool pause) {
  if (auto* rt = runtime()) rt->ios_pause = pause;
}

bool ios_app_pause_on_background() {
  auto* rt = runtime_of();
  return rt && rt->ios_pause;
}

const std::vector<SentRequest>& sent_requests() {
  // Gives the returned reference something lasting to point to when there is no runtime.
  static const std::vector<SentRequest> none;
  auto* rt = runtime_of();
  return rt ? rt->sent : none;
}

// ---- Banner views ----

std::shared_ptr<BannerView> BannerView::create(std::string unit_id, AdSize size, AdPosition position) {
  // The constructor is private, so make_shared cannot be used here.
  return std::shared_ptr<BannerView>(new BannerView(std::move(unit_id), size, position));
}

BannerView::BannerView(std::string unit_id, AdSize size, AdPosition position)
    : unit_(std::move(unit_id)), size_(size), position_(position) {
  if (auto* rt = runtime()) run_ = rt->id;
}

BannerView::~BannerView() {
  // The visibility record is keyed by this address and must go before the view does. If the view's
  // run has ended, its state is left alone.
  if (runtime_of(run_)) {
    detail::set_banner_visible(this, {}, false);
    if (GameObject* s = strip_.get()) mf::destroy(*s);
  }
}

void BannerView::load_ad(const AdRequest& request) {
  if (destroyed_ || !runtime_of(run_)) return;
  // Unlike a full-screen ad, the banner keeps loaded_ during a reload, so a visible strip stays up
  // and also survives a failed answer.
  send_load<BannerView>("banner", unit_, request, weak_from_this(), ++load_, &BannerView::answer);
}

void BannerView::answer(int load, bool filled, AdError error) {
  // After two quick loads load_ is 2, so the answer numbered 1 is ignored and only the second
  // counts.
  if (destroyed_ || load != load_) return;
  if (!filled) {
    on_ad_failed_to_load.raise(error);
    return;
  }
  loaded_ = true;
  // Done before the event, so a handler that calls hide() has the last word.
  update_strip();
  on_ad_loaded.raise();
}

void BannerView::show() {
  if (destroyed_) return;
  hidden_ = false;
  update_strip();
}

void BannerView::hide() {
  if (destroyed_) return;
  hidden_ = true;
  update_strip();
}

void BannerView::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  update_strip();
}

// Brings the strip in line with on_screen(). Callers change their flag first and then call this;
// repeated calls in the same state neither build a second strip nor remove one twice.
void BannerView::update_strip() {
  auto* rt = runtime_of(run_);
  if (!rt) return;
  bool visible = on_screen();
  OnScreenAd ad{Network::Primary, size_.full_width ? AdFormat::SmartBanner : AdFormat::RectangleBanner, unit_};
  detail::set_banner_visible(this, ad, visible);
  if (visible && !strip_)
    strip_ = detail::make_banner_ui(*rt, ad, size_.width, size_.height, size_.full_width, detail::anchor_of(position_));
  if (!visible && strip_) {
    if (GameObject* s = strip_.get()) mf::destroy(*s);
    strip_.reset();
  }
}

// ---- Full-screen ads ----

FullScreenAd::FullScreenAd(std::string unit_id, bool rewarded) : unit_(std::move(unit_id)), rewarded_(rewarded) {
  if (auto* rt = runtime()) run_ = rt->id;
}

// A showing ad stays on screen when its object goes (the player still closes it), as a real
// network's does: a scene load that replaces the ad objects must not snatch the ad away.
FullScreenAd::~FullScreenAd() = default;

void FullScreenAd::load_ad(const AdRequest& request) {
  if (destroyed_ || !runtime_of(run_)) return;
  // A new load gives up an ad that was ready; is_loaded() stays false until a filled answer
  // arrives.
  loaded_ = false;
  send_load<FullScreenAd>(rewarded_ ? "rewarded" : "interstitial", unit_, request, weak_from_this(), ++load_,
                          &FullScreenAd::answer);
}

void FullScreenAd::answer(int load, bool filled, AdError error) {
  if (destroyed_ || load != load_) return;
  if (!filled) {
    on_ad_failed_to_load.raise(error);
    return;
  }
  loaded_ = true;
  on_ad_loaded.raise();
}

void FullScreenAd::show() {
  auto* rt = runtime_of(run_);
  if (destroyed_ || !rt) return;
  std::weak_ptr<FullScreenAd> self = weak_from_this();
  // A second show() before the overlay opens finds loaded_ and showing_ both false and reports
  // NotReady; once it is open, the error is AlreadyShowing.
  if (!loaded_ || showing_) {
    AdError error = showing_ ? AdError{AdError::AlreadyShowing, "The ad is already showing."}
                             : AdError{AdError::NotReady, "The ad has not loaded."};
    raise_later(rt->primary, 0, [self, error] {
      if (auto a = self.lock()) a->on_ad_failed_to_show.raise(error);
    });
    return;
  }
  // A shown ad is used up: it must be loaded again before it can show again.
  loaded_ = false;
  // If load_ad() is called before the opening answer, the numbers differ and present() drops this
  // show.
  int load = load_;
  // Once asked to show, the ad shows even if the game lets go of it before it opens (a scene
  // reload right after the call): the network holds on to it, as real ones do.
  std::shared_ptr<FullScreenAd> keep = shared_from_this();
  // Reuses the fill chance as a success chance: a show_failure_rate of 0.2 opens the ad with
  // probability 0.8.
  answer_later(rt->primary, 0, 1.0f - sandbox_settings().show_failure_rate, [keep, load](bool ok) {
    keep->present(load, ok);
  });
}

void FullScreenAd::present(int load, bool ok) {
  if (load != load_) return;
  auto* rt = runtime_of(run_);
  if (!ok) {
    on_ad_failed_to_show.raise({AdError::Internal, "The ad failed to show."});
    return;
  }
  // The overlay can outlast the ad object, so its callbacks hold the ad weakly and check the run
  // again.
  std::weak_ptr<FullScreenAd> self = weak_from_this();
  std::uint64_t run = run_;
  OnScreenAd ad{Network::Primary, rewarded_ ? AdFormat::Rewarded : AdFormat::Interstitial, unit_};
  int id = detail::open_full_screen(
      ad, rewarded_, false,
      [self, run] {
        if (auto* r = runtime_of(run))
          raise_later(r->primary, 0, [self] {
            if (auto a = self.lock())
              if (!a->destroyed_) a->earned();
          });
      },
      [self, run] {
        // Cleared at once while the event is deferred, so on_ad_closed handlers see showing() as
        // false. destroyed_ is tested when the event is due, so a destroy() in between silences
        // it.
        if (auto a = self.lock()) a->showing_ = false;
        if (auto* r = runtime_of(run))
          raise_later(r->primary, 0, [self] {
            if (auto a = self.lock())
              if (!a->destroyed_) a->on_ad_closed.raise();
          });
      });
  // Zero means the overlay was refused. loaded_ was already cleared in show(), so the ad must be
  // loaded again before another try.
  if (id == 0) {
    on_ad_failed_to_show.raise({AdError::AlreadyShowing, "Another full-screen ad is showing."});
    return;
  }
  (void)rt;
  overlay_ = id;
  // Set before the event, so opening handlers already see showing() as true.
  showing_ = true;
  on_ad_opening.raise();
}

// Leaves showing_ and the overlay untouched; the close callback still clears showing_ later.
void FullScreenAd::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  loaded_ = false;
}

std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string unit_id) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(unit_id)));
}

std::shared_ptr<RewardedAd> RewardedAd::create(std::string unit_id) {
  return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(unit_id)));
}

// Reports the default reward, type "reward" and amount 1.
void RewardedAd::earned() { on_user_earned_reward.raise(Reward{}); }

}  // namespace mf::ads::primary
