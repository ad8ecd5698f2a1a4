/*
 * Simulates the secondary ad network: initialisation, full-screen placements and a single banner,
 * with state kept in the current run's SecondaryState. Each request reads the settings, schedules
 * an answer on the network's worker and returns; the answer later updates the state on the main
 * thread and then calls the listener, if it is still there. Initialisation has to succeed before
 * loads can be filled, and a placement has to be loaded before it can be shown. Numbered loads let
 * an answer recognise that a newer request has replaced it.
 */
#include "platform/ads/secondary_network.h"

#include <cctype>
#include <memory>

#include "platform/ads/sandbox_runtime.h"
#include "platform/ads/sandbox_settings.h"
#include "platform/scene.h"

namespace mf::ads::secondary {

using detail::answer_later;
using detail::raise_later;
using detail::runtime;
using detail::runtime_of;

namespace {

// A listener held weakly when it is a Tracked object (a component), plainly otherwise.
template <class L>
struct ListenerRef {
  L* ptr = nullptr;
  LifeToken life;
  bool tracked = false;
  // Only a tracked listener can be found expired; for others the raw pointer is returned as it is.
  // Callers must test the result each time, as it can turn null between two answers.
  L* get() const {
    if (!ptr || (tracked && life.expired())) return nullptr;
    return ptr;
  }
};

// The cast goes sideways, from the listener interface to Tracked, and works at run time because
// the interfaces have virtual functions. A null listener casts to null and gives a ref whose get()
// is null.
template <class L>
ListenerRef<L> hold(L* listener) {
  ListenerRef<L> ref;
  ref.ptr = listener;
  if (auto* t = dynamic_cast<Tracked*>(listener)) {
    ref.life = t->life_token();
    ref.tracked = true;
  }
  return ref;
}

bool seven_digits(const std::string& id) {
  if (id.size() != 7) return false;
  // The cast to unsigned char is needed because isdigit is undefined for negative values, which a
  // plain char can hold.
  for (char c : id)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Searching backwards from position 0 can match only at the start: "Rewarded_Android" is rewarded,
// "Android_Rewarded" and "rewarded_1" are not.
bool rewarded_placement(const std::string& placement) { return placement.rfind("Rewarded", 0) == 0; }

struct InitAnswer {
  bool ok = true;
  // error and message carry meaning only when ok is false.
  InitializationError error = InitializationError::Unknown;
  std::string message;
};

// The listeners waiting for the first initialisation of the run, and its answer once known.
struct InitWaiters {
  // 0 is no real run's id, so the first use in a run sets the record up afresh.
  std::uint64_t run = 0;
  std::vector<ListenerRef<InitializationListener>> waiting;
  std::optional<InitAnswer> answer;
};
InitWaiters g_init;

// A change of run discards the old answer and the listeners still waiting from the earlier run,
// without calling them.
InitWaiters& init_waiters(std::uint64_t run) {
  if (g_init.run != run) g_init = InitWaiters{run, {}, {}};
  return g_init;
}

void tell(const ListenerRef<InitializationListener>& ref, const InitAnswer& answer) {
  if (auto* l = ref.get()) {
    if (answer.ok)
      l->OnInitializationComplete();
    else
      l->OnInitializationFailed(answer.error, answer.message);
  }
}

// Brings the screen in line with the loaded and wanted flags, so it must be called after either
// changes. Calling it with nothing changed has no effect.
void update_banner(detail::Runtime& rt) {
  auto& s = rt.second;
  bool visible = s.banner_loaded && s.banner_wanted;
  OnScreenAd ad{Network::Secondary, AdFormat::Banner, s.banner_placement};
  // The address of the network's state serves as the key, as there is one banner per run. Removal
  // goes by key, so it works even when banner_placement already names the next banner.
  detail::set_banner_visible(&rt.second, ad, visible);
  if (visible && !s.banner_ui)
    s.banner_ui = detail::make_banner_ui(rt, ad, 960, 150, false, detail::anchor_of(s.banner_position));
  if (!visible && s.banner_ui) {
    if (GameObject* ui = s.banner_ui.get()) destroy(*ui);
    s.banner_ui.reset();
  }
}

std::pair<LoadError, std::string> unfilled(const SandboxSettings& settings) {
  switch (settings.unfilled_error) {
    case UnfilledError::NoFill: return {LoadError::NoFill, "No fill for this placement."};
    // LoadError has no network value, so this case shares InternalError and differs only in its
    // message.
    case UnfilledError::NetworkError: return {LoadError::InternalError, "Network error."};
    case UnfilledError::InternalError: return {LoadError::InternalError, "Internal error."};
    case UnfilledError::Timeout: return {LoadError::Timeout, "The request timed out."};
  }
  return {LoadError::Unknown, "Unknown error."};
}

}  // namespace

const char* name(InitializationError e) {
  switch (e) {
    case InitializationError::Unknown: return "UNKNOWN";
    case InitializationError::InternalError: return "INTERNAL_ERROR";
    case InitializationError::InvalidGameId: return "INVALID_GAME_ID";
    case InitializationError::AdBlocked: return "AD_BLOCKED";
  }
  return "UNKNOWN";
}

const char* name(LoadError e) {
  switch (e) {
    case LoadError::Unknown: return "UNKNOWN";
    case LoadError::Initialization: return "INITIALIZATION";
    case LoadError::InternalError: return "INTERNAL_ERROR";
    case LoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case LoadError::NoFill: return "NO_FILL";
    case LoadError::Timeout: return "TIMEOUT";
  }
  return "UNKNOWN";
}

const char* name(ShowError e) {
  switch (e) {
    case ShowError::Unknown: return "UNKNOWN";
    case ShowError::NotInitialized: return "NOT_INITIALIZED";
    case ShowError::NotReady: return "NOT_READY";
    case ShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case ShowError::InternalError: return "INTERNAL_ERROR";
  }
  // Reached only by a value outside the enumerators; the overloads above end the same way.
  return "UNKNOWN";
}

void initialize(const std::string& game_id, bool test_mode, InitializationListener* listener) {
  auto* rt = runtime();
  if (!rt) return;
  auto& s = rt->second;
  ++s.initialize_calls;
  auto& waiters = init_waiters(rt->id);
  auto ref = hold(listener);
  // The first answer, success or failure, stands for the rest of the run, so a later call's
  // game_id and test_mode are not used. The reply still goes through the worker, so the listener
  // is not called from inside initialize().
  if (waiters.answer) {
    InitAnswer answer = *waiters.answer;
    raise_later(rt->secondary, 0, [ref, answer] { tell(ref, answer); });
    return;
  }
  // The listener joins the list before the check below, so calls made while an answer is pending
  // share it: three quick calls count three in initialize_calls but schedule one job.
  waiters.waiting.push_back(ref);
  if (s.initializing) return;
  s.initializing = true;
  s.game_id = game_id;
  s.test_mode = test_mode;

  auto settings = sandbox_settings();
  InitAnswer answer;
  // The format is checked before the configured outcome, so "12345" fails with InvalidGameId even
  // when secondary_init is Complete.
  if (!seven_digits(game_id)) {
    answer = {false, InitializationError::InvalidGameId, "Game id '" + game_id + "' is not a seven-digit id."};
  } else {
    switch (settings.secondary_init) {
      case InitOutcome::Complete: break;
      case InitOutcome::InternalError: answer = {false, InitializationError::InternalError, "Internal error."}; break;
      case InitOutcome::InvalidGameId:
        answer = {false, InitializationError::InvalidGameId, "Game id '" + game_id + "' is unknown."};
        break;
      case InitOutcome::AdBlocked: answer = {false, InitializationError::AdBlocked, "An ad blocker was detected."}; break;
    }
  }
  std::uint64_t run = rt->id;
  raise_later(rt->secondary, settings.latency_seconds, [run, answer] {
    // Needs no null check: answer_later runs this only while the run exists.
    auto* r = runtime_of(run);
    r->second.initializing = false;
    r->second.initialized = answer.ok;
    r->second.failed = !answer.ok;
    auto& w = init_waiters(run);
    // The flags and the answer are set before any listener is told, so a listener may call load()
    // at once. One that calls initialize() again gets the stored answer instead of joining a list
    // that is being walked.
    w.answer = answer;
    auto waiting = std::move(w.waiting);
    w.waiting.clear();
    for (auto& ref : waiting) tell(ref, answer);
  });
}

bool is_initialized() {
  auto* rt = runtime_of();
  return rt && rt->second.initialized;
}

bool test_mode() {
  auto* rt = runtime_of();
  return rt && rt->second.test_mode;
}

int initialize_calls() {
  auto* rt = runtime_of();
  return rt ? rt->second.initialize_calls : 0;
}

const std::string& game_id() {
  static const std::string none;
  auto* rt = runtime_of();
  return rt ? rt->second.game_id : none;
}

void load(const std::string& placement_id, LoadListener* listener) {
  auto* rt = runtime();
  if (!rt) return;
  auto ref = hold(listener);
  auto settings = sandbox_settings();
  std::uint64_t run = rt->id;
  // No placement entry is made and no load number is taken; the failure arrives after the usual
  // latency.
  if (!rt->second.initialized) {
    raise_later(rt->secondary, settings.latency_seconds, [ref, placement_id] {
      if (auto* l = ref.get())
        l->OnOvloAdsFailedToLoad(placement_id, LoadError::Initialization, "The network is not initialised.");
    });
    return;
  }
  // Two quick loads of one placement take numbers 1 and 2; the first answer then finds 2 stored
  // and returns.
  int load = ++rt->second.placements[placement_id].load;
  // Chosen now, so a settings change while the request is on its way doesn't alter its error.
  auto [error, message] = unfilled(settings);
  answer_later(rt->secondary, settings.latency_seconds, settings.fill_rate,
               [run, ref, placement_id, load, error = error, message = message](bool filled) {
                 auto& p = runtime_of(run)->second.placements[placement_id];
                 if (p.load != load) return;  // a newer load of the placement answers instead
                 // Set before the listener is looked up, so the ad counts as loaded even if the
                 // listener is gone, and a live one can show it from its callback. An unfilled
                 // answer leaves an ad loaded earlier in place.
                 if (filled) p.loaded = true;
                 auto* l = ref.get();
                 if (!l) return;
                 if (filled)
                   l->OnOvloAdsAdLoaded(placement_id);
                 else
                   l->OnOvloAdsFailedToLoad(placement_id, error, message);
               });
}

bool is_loaded(const std::string& placement_id) {
  auto* rt = runtime_of();
  if (!rt) return false;
  // Uses find, because operator[] would add an entry for each id asked about.
  auto it = rt->second.placements.find(placement_id);
  return it != rt->second.placements.end() && it->second.loaded;
}

void show(const std::string& placement_id, ShowListener* listener) {
  auto* rt = runtime();
  if (!rt) return;
  auto ref = hold(listener);
  // Refusals are also answered through the worker, so the listener is not called before show()
  // returns. The inner lambda copies what it needs, since show()'s locals are gone by then.
  auto fail = [&](ShowError error, std::string message) {
    raise_later(rt->secondary, 0, [ref, placement_id, error, message] {
      if (auto* l = ref.get()) l->OnOvloAdsShowFailure(placement_id, error, message);
    });
  };
  if (!rt->second.initialized) return fail(ShowError::NotInitialized, "The network is not initialised.");
  auto& p = rt->second.placements[placement_id];
  if (!p.loaded) return fail(ShowError::NotReady, "Placement '" + placement_id + "' is not ready.");
  if (full_screen_ad_on_screen() != nullptr)
    return fail(ShowError::AlreadyShowing, "Another ad is showing.");
  // Cleared before the outcome is known, so a second show() in the meantime gets NotReady, and a
  // show that then fails needs a new load.
  p.loaded = false;  // a shown ad is used up
  std::uint64_t run = rt->id;
  bool rewarded = rewarded_placement(placement_id);
  bool test = rt->second.test_mode;
  // The draw is for success, so the failure rate is inverted: a rate of 0.25 passes with chance
  // 0.75, and a rate of 0 passes without a draw.
  answer_later(rt->secondary, 0, 1.0f - sandbox_settings().show_failure_rate,
               [run, ref, placement_id, rewarded, test](bool ok) {
                 auto* l = ref.get();
                 if (!ok) {
                   if (l) l->OnOvloAdsShowFailure(placement_id, ShowError::InternalError, "The ad failed to show.");
                   return;
                 }
                 // Shared by the two callbacks below: the countdown's end sets it and closing
                 // reads it. It is on the heap because both outlive this function.
                 auto earned = std::make_shared<bool>(false);
                 OnScreenAd ad{Network::Secondary, rewarded ? AdFormat::Rewarded : AdFormat::Interstitial, placement_id};
                 int id = detail::open_full_screen(
                     ad, rewarded, test, [earned] { *earned = true; },
                     [run, ref, placement_id, rewarded, earned] {
                       // An interstitial always counts as completed; a rewarded ad closed after 3
                       // of its 5 seconds is Skipped.
                       auto state = !rewarded || *earned ? ShowCompletionState::Completed : ShowCompletionState::Skipped;
                       if (auto* r = runtime_of(run))
                         raise_later(r->secondary, 0, [ref, placement_id, state] {
                           if (auto* l = ref.get()) l->OnOvloAdsShowComplete(placement_id, state);
                         });
                     });
                 // Another ad may have opened between the check in show() and this answer, so the
                 // overlay has the final word.
                 if (id == 0) {
                   if (l) l->OnOvloAdsShowFailure(placement_id, ShowError::AlreadyShowing, "Another ad is showing.");
                   return;
                 }
                 if (l) l->OnOvloAdsShowStart(placement_id);
               });
}

namespace banner {

void set_position(BannerPosition position) {
  auto* rt = runtime();
  if (!rt) return;
  rt->second.banner_position = position;
  // A banner on screen moves to the new place.
  if (GameObject* ui = rt->second.banner_ui.get()) {
    // Only the UI object is replaced. The banner stays listed as visible, so update_banner builds
    // it at the new anchor without counting another impression.
    destroy(*ui);
    rt->second.banner_ui.reset();
  }
  update_banner(*rt);
}

BannerPosition position() {
  auto* rt = runtime_of();
  return rt ? rt->second.banner_position : BannerPosition::BottomCenter;
}

void load(const std::string& placement_id) {
  auto* rt = runtime();
  if (!rt) return;
  auto& s = rt->second;
  s.banner_placement = placement_id;
  s.banner_loaded = false;
  // Makes answers to earlier banner loads stale, even when this load is dropped below.
  int load = ++s.banner_load;
  // With banner_loaded now false, this takes the old banner off screen at once rather than when
  // the new one arrives.
  update_banner(*rt);
  if (!s.initialized) return;  // the network drops banner loads it cannot serve yet
  std::uint64_t run = rt->id;
  answer_later(rt->secondary, sandbox_settings().latency_seconds, sandbox_settings().fill_rate, [run, load](bool filled) {
    auto* r = runtime_of(run);
    // An unfilled banner load ends silently, as banners have no listener.
    if (r->second.banner_load != load || !filled) return;
    r->second.banner_loaded = true;
    // The banner appears here if show() was called while it was loading.
    update_banner(*r);
  });
}

bool is_loaded() {
  auto* rt = runtime_of();
  return rt && rt->second.banner_loaded;
}

void show(const std::string& placement_id) {
  auto* rt = runtime();
  if (!rt) return;
  auto& s = rt->second;
  // Set before loading, so the load's answer finds the banner wanted and puts it on screen.
  s.banner_wanted = true;
  // A load of the same placement still on its way is not restarted, since a new number would make
  // its answer stale.
  if (s.banner_placement != placement_id || (!s.banner_loaded && s.banner_load == 0)) load(placement_id);
  update_banner(*rt);
}

void hide(bool destroy_ad) {
  auto* rt = runtime();
  if (!rt) return;
  // A load on its way is not cancelled: its answer can still mark the banner loaded, but it stays
  // off screen until show().
  rt->second.banner_wanted = false;
  if (destroy_ad) rt->second.banner_loaded = false;
  update_banner(*rt);
}

bool on_screen() {
  auto* rt = runtime_of();
  return rt && rt->second.banner_loaded && rt->second.banner_wanted;
}

}  // namespace banner

}  // namespace mf::ads::secondary
