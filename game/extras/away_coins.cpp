#include "game/extras/away_coins.h"

#include <algorithm>

#include "game/extras/extras_keys.h"
#include "game/extras/payout.h"
#include "game/extras/session.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/wall_clock.h"

namespace mf::extras {

std::optional<AwayReward> away_reward(std::optional<std::int64_t> last_seen, std::int64_t now, int level) {
  if (!last_seen || now < *last_seen) return std::nullopt;
  std::int64_t away = now - *last_seen;
  if (away < kMinAwaySeconds) return std::nullopt;
  AwayReward r;
  r.seconds = std::min(away, kMaxAwaySeconds);
  r.coins = static_cast<int>(r.seconds / 60) * away_coins_per_minute(level);
  return r;
}

std::string away_text(std::int64_t seconds) {
  std::int64_t minutes = seconds / 60;
  std::int64_t hours = minutes / 60;
  minutes %= 60;
  if (hours == 0) return std::to_string(minutes) + " min";
  return std::to_string(hours) + " h " + (minutes < 10 ? "0" : "") + std::to_string(minutes) + " min";
}

void WelcomeBack::awake() {
  expose(Names::kCollect, [this] { btn_collect_away(); });
  expose(Names::kCollectDouble, [this] { btn_collect_away_double(); });
  section_ = Automation::add_dump_section([this](Json& out) {
    out["away_coins"] = pending_;
  });
}

void WelcomeBack::on_destroy() { Automation::remove_dump_section(section_); }

void WelcomeBack::start() {
  if (first_load_of_run()) {
    std::optional<std::int64_t> last;
    if (PlayerPrefs::has_key(kLastSeenKey)) last = PlayerPrefs::get_int(kLastSeenKey);
    std::int64_t now = WallClock::now();
    if (last && now < *last) Debug::log(Names::kLogClockBack);
    int level = stored_level();
    if (auto reward = away_reward(last, now, level)) {
      pending_ = reward->coins;
      if (Label* label = txt_away.get()) label->text = "Away " + away_text(reward->seconds) + "\n+" + std::to_string(pending_);
      if (GameObject* p = panel.get()) p->set_active(true);
      payout.hold_board(true);
      Debug::log(Names::kLogWelcomeBack + std::to_string(pending_) + " coins for " + away_text(reward->seconds));
    }
  }
  // An offered reward keeps the last visit where it was until it is collected: a game closed with
  // the panel still up offers it again next time instead of losing it.
  if (pending_ <= 0) remember_now();
  next_refresh_ = Time::unscaled_time() + kLastSeenRefreshSeconds;
}

void WelcomeBack::update() {
  if (pending_ > 0 || Time::unscaled_time() < next_refresh_) return;
  next_refresh_ = Time::unscaled_time() + kLastSeenRefreshSeconds;
  remember_now();
}

void WelcomeBack::remember_now() const {
  // The first level of a fresh game keeps the store as it always was; the time away counts from
  // the second level on.
  if (stored_level() < 1) return;
  std::int64_t now = WallClock::now();
  // Only forwards: a clock moved back must not make the next absence look longer.
  if (PlayerPrefs::has_key(kLastSeenKey) && PlayerPrefs::get_int(kLastSeenKey) >= now) return;
  PlayerPrefs::set_int(kLastSeenKey, static_cast<int>(std::min<std::int64_t>(now, 0x7fffffff)));
}

void WelcomeBack::close() {
  pending_ = 0;
  remember_now();
  if (GameObject* p = panel.get()) p->set_active(false);
  payout.hold_board(false);
}

void WelcomeBack::btn_collect_away() {
  if (pending_ <= 0) return;
  // A refused payment (a full disk) keeps the panel up, and the reward with it.
  if (payout.pay_coins(pending_)) close();
}

void WelcomeBack::btn_collect_away_double() {
  if (pending_ <= 0) return;
  AdHooks::call(ads_of(hooks).show_reward_ad);
  if (payout.pay_coins(pending_ * 2)) close();
}

}  // namespace mf::extras
