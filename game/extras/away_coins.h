#pragma once
// Coins while away: on the first load of a run, the time since the game was last played pays
// coins at a rate that grows with the level reached, shown in a "welcome back" panel with a
// collect button and a rewarded-ad double.
//
// Time comes from the wall clock (platform/wall_clock.h). The store keeps the highest time the
// game has seen ("last_seen", refreshed while playing), so a clock moved backwards pays nothing
// until it passes that point again, and moving it back and forth never pays twice. While a reward
// is offered the stored time stays put: it moves on when the reward is collected, so closing the
// game with the panel up loses nothing.

#include <cstdint>
#include <optional>

#include "game/extras/payout.h"
#include "game/hooks/game_hooks.h"
#include "platform/automation.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {
class Label;
}

namespace mf::extras {

inline constexpr std::int64_t kMinAwaySeconds = 5 * 60;
inline constexpr std::int64_t kMaxAwaySeconds = 2 * 60 * 60;
inline constexpr double kLastSeenRefreshSeconds = 30.0;  // real seconds between store writes

// Coins per whole minute away at a stored level (0 is the first).
constexpr int away_coins_per_minute(int level) { return 2 * ((level < 0 ? 0 : level) + 1); }

struct AwayReward {
  std::int64_t seconds = 0;  // the time counted, at most kMaxAwaySeconds
  int coins = 0;
};

// What coming back pays: nothing without a stored time, for a clock behind it, or for less
// than kMinAwaySeconds.
std::optional<AwayReward> away_reward(std::optional<std::int64_t> last_seen, std::int64_t now, int level);

// "1 h 05 min", "12 min".
std::string away_text(std::int64_t seconds);

// The welcome back panel's logic; it sits on the (hidden) panel object.
class WelcomeBack : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kCollect = "btn_collect_away";
    static constexpr const char* kCollectDouble = "btn_collect_away_double";
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogClockBack = "the clock stands before the last visit: no coins for the time away";
    static constexpr const char* kLogWelcomeBack = "welcome back: ";
  };

  Handle<Label> txt_away;    // how long, "+N" coins
  Handle<GameObject> panel;  // this object's own panel (shown when there is a reward)
  Handle<GameHooks> hooks;   // the scene's ad calls
  Payout payout;             // the scene's progress, screen and board

  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;

  // The reward as it stands; zero coins once collected.
  int pending_coins() const { return pending_; }
  void btn_collect_away();         // pays the reward
  void btn_collect_away_double();  // a rewarded ad, then twice the reward

 private:
  void close();
  void remember_now() const;
  int pending_ = 0;
  double next_refresh_ = 0;
  Automation::SectionId section_ = 0;
};

}  // namespace mf::extras
