#include "game/screens/spin_prize.h"

#include <algorithm>
#include <string>

#include "game/progress/progress.h"
#include "game/progress/saturating.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace mf {

std::optional<int> SpinPrize::band_at(float x) {
  struct Band {
    float from, to;
    int multiplier;
  };
  static constexpr Band kBands[] = {{-250, -160, 2}, {-160, -52, 3}, {-52, 57, 5}, {57, 165, 4}, {165, 250, 2}};
  for (const Band& b : kBands)
    if (x >= b.from && x < b.to) return b.multiplier;
  return std::nullopt;
}

void SpinPrize::awake() {
  expose(Names::kClaim, [this] { claim_button(); });
  expose(Names::kNoThanks, [this] { no_thanks_button(); });
}

void SpinPrize::start() {
  direction = {1.0f, 0.0f};
  start_routine(offer_no_thanks());
}

Routine SpinPrize::offer_no_thanks() {
  co_await wait_seconds(1.5f);
  if (no_thanks_btn) no_thanks_btn->set_active(true);
}

void SpinPrize::update() {
  if (!active || !arrow) return;
  Vec3& local = arrow->transform().local_position;
  float step = speed_arrow * Time::delta_time();
  float x = direction.x > 0 ? local.x + step : local.x - step;
  if (x >= max_dist_arrow)
    direction = {-1.0f, 0.0f};
  else if (x <= min_dist_arrow)
    direction = {1.0f, 0.0f};
  x = std::clamp(x, min_dist_arrow, max_dist_arrow);
  local.x = x;

  if (progress) total_earning = progress->match().total_coin_in_level();
  if (auto m = band_at(x)) {
    multi = *m;
    if (coin_text) coin_text->text = std::to_string(total_earning * multi) + "M";
  }
}

void SpinPrize::claim_button() {
  active = false;
  start_routine(claim());
}

Routine SpinPrize::claim() {
  co_await wait_seconds(1.0f);
  AdHooks::call(ads_of(hooks).show_reward_ad);
  complete_ads_video(true);
}

void SpinPrize::complete_ads_video(bool completed) {
  // Before the pointer reached any band there is no multiplier: pay nothing extra rather than
  // take coins away (multi - 1 would be -1).
  if (completed && multi > 0 && progress) {
    // The prize lands whole or not at all; a refused one keeps the panel (with the screen's
    // notice) so that the claim can be pressed again.
    std::int64_t prize = static_cast<std::int64_t>(total_earning) * (multi - 1);
    if (!progress->wallet().earn_now(saturate(prize))) {
      active = true;
      return;
    }
  }
  SceneManager::load(SceneManager::active_build_index());
}

void SpinPrize::no_thanks_button() {
  active = false;
  AdHooks::call(ads_of(hooks).show_interstitial);
  SceneManager::load(SceneManager::active_build_index());
}

}  // namespace mf
