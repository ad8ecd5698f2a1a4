#pragma once
// The daily reward: a seven-day calendar of rising rewards, one claim per calendar day (local
// time, platform/wall_clock.h). Claiming on the day after the last claim moves the streak on;
// a missed day starts it again at day 1, and after day 7 it starts again too. A clock set
// before the last claim's day gives nothing until that day has passed. A button on the game
// screen offers the calendar from the second level on, whenever today's reward is waiting.

#include <array>
#include <optional>
#include <string>

#include "game/extras/payout.h"
#include "platform/automation.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {
class Image;
class Label;
}  // namespace mf

namespace mf::extras {

struct DailyPrize {
  int coins = 0;         // coins paid (also the fallback when a unit finds no free cell)
  bool unit = false;     // a free unit of the highest kind reached (plus one, up to the top)
  bool warrior = false;  // its family
};

inline constexpr int kCalendarDays = 7;
const std::array<DailyPrize, kCalendarDays>& daily_calendar();

// The calendar day (1..7) a claim made on `today` would be, or nothing when today is claimed
// already (or the clock stands before the last claim). `last_day` and `streak` are the stored
// day number and calendar day of the last claim.
std::optional<int> claimable_day(std::optional<int> last_day, int streak, int today);

// "+100", "MONSTER\nKIND 3"
std::string prize_text(const DailyPrize& prize, int kind);

class DailyReward : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kClaim = "btn_claim_daily";
    static constexpr const char* kClose = "btn_close_daily";
    static constexpr const char* kOpen = "btn_open_daily";
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogDay = "daily reward: day ";
  };

  Handle<GameObject> panel;
  std::array<Handle<Image>, kCalendarDays> day_plates;
  std::array<Handle<Label>, kCalendarDays> day_labels;
  Handle<GameObject> btn_claim;
  Handle<GameObject> btn_daily;     // on the game screen: opens the calendar
  Handle<GameObject> game_control;  // the pre-fight controls: hidden while the fight runs
  Payout payout;                    // the scene's progress, screen and board

  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;

  void btn_open_daily();
  void btn_claim_daily();
  void btn_close_daily();

 private:
  void refresh();
  Automation::SectionId section_ = 0;
};

}  // namespace mf::extras
