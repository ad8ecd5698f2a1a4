#pragma once
// Private to platform/ads: the state of the two sandbox networks for one run (one engine).
//
// The runtime starts on first use while an engine exists. It lives on a hidden object of the
// persistent scene whose component moves the networks' clocks every frame and runs the
// full-screen overlay; when the engine goes, that component's destruction joins both worker
// threads first, so no worker outlives what it touches. Answers posted to the main-thread
// queue carry the run's id and are dropped if they reach a later run.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/on_screen.h"
#include "platform/ads/primary_network.h"
#include "platform/ads/secondary_network.h"
#include "platform/ads/worker.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf::ads::detail {

struct FullScreenState {
  int id = 0;
  OnScreenAd ad;
  bool rewarded = false;
  bool test_ad = false;
  double opened_at = 0;
  bool earned = false;
  std::function<void()> on_earned;   // main thread, once, when the countdown ends
  std::function<void()> on_closed;   // main thread, when the player (or the headless timer) closes it
  Handle<GameObject> ui;
};

struct SecondaryPlacement {
  bool loaded = false;
  int load = 0;  // a newer load makes older answers stale
};

struct SecondaryState {
  bool initialized = false, initializing = false, failed = false;
  std::string game_id;
  bool test_mode = false;
  int initialize_calls = 0;
  secondary::BannerPosition banner_position = secondary::BannerPosition::BottomCenter;
  std::map<std::string, SecondaryPlacement> placements;
  // The one banner of the network.
  std::string banner_placement;
  bool banner_loaded = false, banner_wanted = false;
  int banner_load = 0;
  Handle<GameObject> banner_ui;
};

struct Runtime {
  Runtime(std::uint64_t id, std::uint64_t seed) : id(id), primary(seed), secondary(seed * 7919 + 1) {}
  std::uint64_t id;
  Worker primary;
  Worker secondary;

  bool primary_initialized = false, primary_initializing = false;
  int primary_initialize_calls = 0;
  bool ios_pause = false;
  std::vector<std::function<void(const primary::InitStatus&)>> init_waiting;
  std::vector<primary::SentRequest> sent;

  SecondaryState second;

  std::vector<OnScreenAd> impressions;
  std::vector<std::pair<const void*, OnScreenAd>> banners;  // visible now, oldest first
  std::optional<FullScreenState> full_screen;
  int next_overlay = 1;
  Handle<GameObject> root;
};

// The runtime of the current run, started if needed; nullptr when no engine exists.
Runtime* runtime();
// The runtime only if it is still run `id` (0 accepts any running one); never starts one.
Runtime* runtime_of(std::uint64_t id = 0);
// Unscaled seconds of the current run.
double clock();

// Runs on the network's worker after `delay`: draws once against `chance` (1 always passes),
// then hands the result to `on_main`, which runs on the main thread if the run still exists.
void answer_later(Worker& worker, float delay, float chance, std::function<void(bool)> on_main);
// Same with no draw.
void raise_later(Worker& worker, float delay, std::function<void()> on_main);

// A banner became visible or stopped being visible (`key` identifies it).
void set_banner_visible(const void* key, const OnScreenAd& ad, bool visible);

// Opens the full-screen overlay; returns 0 when another full-screen ad is on screen.
int open_full_screen(const OnScreenAd& ad, bool rewarded, bool test_ad, std::function<void()> on_earned,
                     std::function<void()> on_closed);
// Closes overlay `id` if it is on screen; `notify` calls its on_closed.
void close_full_screen(int id, bool notify);

// UI of the sandbox (overlay.cpp): the full-screen overlay with its "ad_close" button, and the
// banner strips.
Handle<GameObject> make_overlay_ui(Runtime& rt, const FullScreenState& fs);
void update_overlay_ui(const FullScreenState& fs, double now, float reward_seconds);
Handle<GameObject> make_banner_ui(Runtime& rt, const OnScreenAd& ad, float width, float height, bool full_width,
                                  int anchor);
// Anchors shared by both networks' positions: 0 top left, 1 top centre, 2 top right,
// 3 bottom left, 4 bottom centre, 5 bottom right, 6 centre.
int anchor_of(primary::AdPosition position);
int anchor_of(secondary::BannerPosition position);

}  // namespace mf::ads::detail
