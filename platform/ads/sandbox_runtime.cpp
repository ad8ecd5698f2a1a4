/*
 * Keeps the state of the two sandbox ad networks for one engine run and gives both a shared way to
 * answer late and to put ads on screen. Starting the runtime also creates a component on the
 * persistent scene, which advances the two workers' clocks each frame and then the full-screen
 * overlay. A request's result is drawn on a worker and posted to the main thread, where it is
 * dropped if its run is over. Settings are merged from the file values and the overrides at each
 * read.
 */
#include "platform/ads/sandbox_runtime.h"

#include <algorithm>
#include <memory>

#include "platform/ads/sandbox_settings.h"
#include "platform/engine.h"
#include "platform/main_queue.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace mf::ads {

namespace {
SandboxSettings g_file_settings;
SandboxOverrides g_overrides;
}  // namespace

void set_sandbox_settings(const SandboxSettings& settings) { g_file_settings = settings; }
void set_sandbox_overrides(const SandboxOverrides& overrides) { g_overrides = overrides; }

// Overrides replace first and clamping comes last, so an override is bounded too: a file fill_rate
// of 0.8 with an override of 1.7 gives 1.0, and a latency of -2 gives 0.
SandboxSettings sandbox_settings() {
  SandboxSettings s = g_file_settings;
  if (g_overrides.fill_rate) s.fill_rate = *g_overrides.fill_rate;
  if (g_overrides.latency_seconds) s.latency_seconds = *g_overrides.latency_seconds;
  auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  s.fill_rate = unit(s.fill_rate);
  s.show_failure_rate = unit(s.show_failure_rate);
  s.latency_seconds = std::max(0.0f, s.latency_seconds);
  s.auto_close_seconds = std::max(0.0f, s.auto_close_seconds);
  s.reward_seconds = std::max(0.0f, s.reward_seconds);
  return s;
}

// The match is exact and case-sensitive, so "No_Fill" gives nullopt.
std::optional<UnfilledError> parse_unfilled_error(std::string_view t) {
  if (t == "no_fill") return UnfilledError::NoFill;
  if (t == "network_error") return UnfilledError::NetworkError;
  if (t == "internal_error") return UnfilledError::InternalError;
  if (t == "timeout") return UnfilledError::Timeout;
  return std::nullopt;
}

std::optional<InitOutcome> parse_init_outcome(std::string_view t) {
  if (t == "complete") return InitOutcome::Complete;
  if (t == "internal_error") return InitOutcome::InternalError;
  if (t == "invalid_game_id") return InitOutcome::InvalidGameId;
  if (t == "ad_blocked") return InitOutcome::AdBlocked;
  return std::nullopt;
}

const char* network_name(Network n) { return n == Network::Primary ? "primary" : "secondary"; }

const char* format_name(AdFormat f) {
  switch (f) {
    case AdFormat::SmartBanner: return "smart";
    case AdFormat::RectangleBanner: return "rectangle";
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "?";
}

namespace detail {
namespace {

std::unique_ptr<Runtime> g_runtime;
// Incremented before use, so the first run is 1 and 0 stays free to mean "any run" in runtime_of.
std::uint64_t g_last_run = 0;

// A second call finds no runtime and does nothing. An open overlay's on_closed is not called here.
void end_run() {
  if (!g_runtime) return;
  // Join first: after this no job of the run can post anything.
  g_runtime->primary.stop();
  g_runtime->secondary.stop();
  g_runtime.reset();
}

void tick_full_screen(Runtime& rt) {
  if (!rt.full_screen) return;
  // Read again each frame, so a changed reward_seconds or auto_close_seconds also applies to an
  // overlay that is already open.
  auto settings = sandbox_settings();
  double now = clock();
  FullScreenState& fs = *rt.full_screen;
  double on_screen_for = now - fs.opened_at;
  // Earning is checked before closing, so one long frame that passes both limits still grants the
  // reward. With 5 and 6 seconds, an ad opened at 10 earns at 15 and, unattended, closes at 16.
  if (fs.rewarded && !fs.earned && on_screen_for >= settings.reward_seconds) {
    fs.earned = true;
    if (fs.on_earned) fs.on_earned();
  }
  // on_earned may have closed the overlay, which would leave fs referring to an emptied optional,
  // so the state is looked up again.
  if (!rt.full_screen) return;
  update_overlay_ui(*rt.full_screen, now, settings.reward_seconds);
  // Stepped runs (headless, tests) have nobody to press the close button; a screenshot's
  // offscreen renderer does not change that, so the run's config decides, not the renderer.
  bool unattended = !Engine::current().config().attended;
  if (unattended && on_screen_for >= settings.auto_close_seconds) close_full_screen(rt.full_screen->id, true);
}

// Moves the networks' clocks and runs the overlay; its destruction (the engine going, as the
// persistent scene unloads) ends the run.
class SandboxPump : public Component {
 public:
  void update() override {
    Runtime* rt = runtime_of();
    if (!rt) return;
    double now = clock();
    rt->primary.advance(now);
    rt->secondary.advance(now);
    tick_full_screen(*rt);
  }
  void on_destroy() override { end_run(); }
};

}  // namespace

Runtime* runtime() {
  if (g_runtime) return g_runtime.get();
  if (!Engine::exists()) return nullptr;
  auto settings = sandbox_settings();
  // The engine's seed shifts the networks' seed, so the same pair repeats the same draws: 7 and 1
  // give 7 * 1000003 + 1 = 7000022. Overflow wraps, as the arithmetic is unsigned.
  std::uint64_t seed = settings.seed * 1000003ull + Engine::current().config().seed;
  g_runtime = std::make_unique<Runtime>(++g_last_run, seed);
  GameObject& root = SceneManager::persistent().create("ads_sandbox");
  g_runtime->root = root.handle();
  root.add<SandboxPump>();
  return g_runtime.get();
}

Runtime* runtime_of(std::uint64_t id) {
  if (!g_runtime) return nullptr;
  if (id != 0 && g_runtime->id != id) return nullptr;
  return g_runtime.get();
}

double clock() { return Engine::exists() ? Time::unscaled_time() : 0.0; }

void answer_later(Worker& worker, float delay, float chance, std::function<void(bool)> on_main) {
  Runtime* rt = runtime_of();
  if (!rt) return;
  // Only the run's id travels with the job, not the pointer, because the runtime may be gone when
  // the posted answer is handled.
  std::uint64_t run = rt->id;
  worker.schedule(clock() + delay, [run, chance, on_main = std::move(on_main)](std::mt19937_64& rng) mutable {
    bool pass = true;
    // A chance of 1 takes no number from the generator, so certain answers don't shift later
    // draws. At 0.25 a draw of 0.2 passes and 0.25 fails; at 0 nothing passes.
    if (chance < 1.0f) pass = std::uniform_real_distribution<float>(0.0f, 1.0f)(rng) < chance;
    main_thread_queue().post([run, pass, on_main = std::move(on_main)] {
      if (runtime_of(run)) on_main(pass);
    });
  });
}

void raise_later(Worker& worker, float delay, std::function<void()> on_main) {
  answer_later(worker, delay, 1.0f, [on_main = std::move(on_main)](bool) { on_main(); });
}

void set_banner_visible(const void* key, const OnScreenAd& ad, bool visible) {
  Runtime* rt = runtime_of();
  if (!rt) return;
  auto it = std::find_if(rt->banners.begin(), rt->banners.end(), [&](auto& b) { return b.first == key; });
  bool was = it != rt->banners.end();
  // Only a change of state goes further, so repeated calls with the same value neither list a
  // banner twice nor count another impression.
  if (visible == was) return;
  if (visible) {
    rt->banners.emplace_back(key, ad);
    rt->impressions.push_back(ad);
  } else {
    rt->banners.erase(it);
  }
}

int open_full_screen(const OnScreenAd& ad, bool rewarded, bool test_ad, std::function<void()> on_earned,
                     std::function<void()> on_closed) {
  Runtime* rt = runtime();
  // 0 can mean failure because overlay ids start at 1.
  if (!rt || rt->full_screen) return 0;
  FullScreenState fs;
  fs.id = rt->next_overlay++;
  fs.ad = ad;
  fs.rewarded = rewarded;
  fs.test_ad = test_ad;
  fs.opened_at = clock();
  fs.on_earned = std::move(on_earned);
  fs.on_closed = std::move(on_closed);
  // Stored before the UI is built, so make_overlay_ui receives the state that stays in the runtime
  // and not the local one.
  rt->full_screen = std::move(fs);
  rt->full_screen->ui = make_overlay_ui(*rt, *rt->full_screen);
  rt->impressions.push_back(ad);
  return rt->full_screen->id;
}

void close_full_screen(int id, bool notify) {
  Runtime* rt = runtime_of();
  if (!rt || !rt->full_screen || rt->full_screen->id != id) return;
  // The state is moved out and the slot emptied before on_closed runs, so the callback can open
  // another ad, and closing the same id again does nothing.
  FullScreenState fs = std::move(*rt->full_screen);
  rt->full_screen.reset();
  if (GameObject* ui = fs.ui.get()) destroy(*ui);
  if (notify && fs.on_closed) fs.on_closed();
}

}  // namespace detail

std::vector<OnScreenAd> banners_on_screen() {
  std::vector<OnScreenAd> out;
  if (auto* rt = detail::runtime_of())
    for (auto& [key, ad] : rt->banners) out.push_back(ad);
  return out;
}

// The pointer leads into the open overlay's state and is valid only until that overlay closes.
const OnScreenAd* full_screen_ad_on_screen() {
  auto* rt = detail::runtime_of();
  return rt && rt->full_screen ? &rt->full_screen->ad : nullptr;
}

// Unlike the queries above, this starts the runtime if an engine exists.
std::uint64_t sandbox_run() {
  auto* rt = detail::runtime();
  return rt ? rt->id : 0;
}

// The reference leads into the runtime, so copy the list if it is needed after the run ends.
const std::vector<OnScreenAd>& impressions() {
  static const std::vector<OnScreenAd> none;
  auto* rt = detail::runtime_of();
  return rt ? rt->impressions : none;
}

}  // namespace mf::ads
