// The daily reward: which calendar day a claim is, and the calendar in the real game scene with
// the wall clock set by the test (a claim, the same day again, the next day, a missed day).
#include <algorithm>
#include <string>
#include <vector>

#include "game/extras/daily_reward.h"
#include "game/extras/extras_keys.h"
#include "platform/wall_clock.h"
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

using extras::claimable_day;

struct DayCase {
  const char* name;
  std::optional<int> last_day;
  int streak;
  int today;
  std::optional<int> claim;
};

class ClaimableDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(ClaimableDay, FollowsTheStreak) {
  const DayCase& c = GetParam();
  EXPECT_EQ(claimable_day(c.last_day, c.streak, c.today), c.claim);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClaimableDay,
                         ::testing::Values(DayCase{"NeverClaimed", std::nullopt, 0, 100, 1},
                                           DayCase{"ClaimedToday", 100, 3, 100, std::nullopt},
                                           DayCase{"NextDay", 100, 3, 101, 4},
                                           DayCase{"MissedADay", 100, 3, 102, 1},
                                           DayCase{"AfterTheSeventhDay", 100, 7, 101, 1},
                                           DayCase{"ClockBeforeTheLastClaim", 100, 3, 98, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DailyCalendar, RewardsRiseAndHoldUnits) {
  const auto& days = extras::daily_calendar();
  int units = 0;
  for (std::size_t i = 1; i < days.size(); ++i) EXPECT_GT(days[i].coins, days[i - 1].coins) << "day " << i + 1;
  for (const auto& d : days) units += d.unit;
  EXPECT_GE(units, 1);
}

constexpr std::int64_t kNoon = 1'800'000'000 - 1'800'000'000 % 86400 + 12 * 3600;
constexpr std::int64_t kDay = 86400;

class DailyReward : public GameSceneTest {
 protected:
  void open_on(std::int64_t t, int level = 2) {
    clock_ = t;
    open_with({{"level_general", level}, {"coin", 0}});
  }
  int streak() { return store().get_int(extras::kDailyStreakKey); }
};

// Scripts read "visible" as the set of what is shown: the calendar's button is both a UI element
// and one of the extras, and must be named once.
TEST_F(DailyReward, TheDumpNamesEachShownObjectOnce) {
  open_on(kNoon);
  for (const char* step : {"", "click btn_open_daily"}) {
    SCOPED_TRACE(step);
    if (*step) run_ok(step);
    std::vector<std::string> names = dump()["visible"].get<std::vector<std::string>>();
    ASSERT_FALSE(names.empty());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "named twice";
  }
}

TEST_F(DailyReward, OneClaimADayAndTheStreakMovesOn) {
  open_on(kNoon);
  ASSERT_TRUE(shown("btn_open_daily"));
  run_ok("click btn_open_daily");
  EXPECT_TRUE(shown("daily_panel"));
  EXPECT_FALSE(board().game_run());
  run_ok("click btn_claim_daily");
  EXPECT_EQ(progress().coin(), extras::daily_calendar()[0].coins);
  EXPECT_EQ(streak(), 1);
  EXPECT_FALSE(shown("daily_panel"));
  EXPECT_FALSE(shown("btn_open_daily"));
  EXPECT_TRUE(board().game_run());

  open_on(kNoon + 6 * 3600);  // later the same day
  EXPECT_FALSE(shown("btn_open_daily"));
  EXPECT_EQ(dump()["daily_claimable"], 0);

  open_on(kNoon + kDay);
  // A day away: the welcome back panel comes first and covers the calendar's button.
  EXPECT_TRUE(shown("welcome_back_panel"));
  run_ok("click btn_collect_away");
  int before = progress().coin();
  run_ok("click btn_open_daily");
  run_ok("click btn_claim_daily");
  EXPECT_EQ(streak(), 2);
  EXPECT_EQ(progress().coin() - before, extras::daily_calendar()[1].coins);
}

TEST_F(DailyReward, AMissedDayStartsAgainAtDayOne) {
  store().set_int(extras::kDailyDayKey, WallClock::day_number(kNoon));
  store().set_int(extras::kDailyStreakKey, 3);
  open_on(kNoon + 2 * kDay);
  EXPECT_EQ(dump()["daily_claimable"], 1);
  run_ok("click btn_open_daily");
  run_ok("click btn_claim_daily");
  EXPECT_EQ(streak(), 1);
}

TEST_F(DailyReward, TheUnitDayPutsTheHighestKindOnAFreeCell) {
  store().set_int(extras::kDailyDayKey, WallClock::day_number(kNoon));
  store().set_int(extras::kDailyStreakKey, 3);
  store().set_int(GameManager::kCountMonsterKey, 4);
  open_on(kNoon + kDay);
  run_ok("click btn_open_daily");
  run_ok("click btn_claim_daily");
  frames(3);  // the scene reloads with the new board
  EXPECT_EQ(streak(), 4);
  EXPECT_EQ(cells()[0], (CellUnits{4, 0}));
  EXPECT_EQ(progress().coin(), 0);
}

// The disk fills after one more commit: a claim written apart from its coins would be marked as
// taken and pay nothing.
TEST_F(DailyReward, ACoinDayLandsWholeWhenTheDiskFillsAfterOneCommit) {
  store().set_int(extras::kDailyDayKey, WallClock::day_number(kNoon));
  store().set_int(extras::kDailyStreakKey, 1);
  open_on(kNoon + kDay);
  run_ok("click btn_open_daily");
  store().set_int("warm_up", 1);  // the log starts again with the first write after a load
  {
    LogEnd end = log_end(folder_.path());
    FullDisk full(end.next_frame + end.frame_size);
    run_ok("click btn_claim_daily");
  }
  EXPECT_EQ(streak(), 2);
  EXPECT_EQ(store().get_int("coin"), extras::daily_calendar()[1].coins);
}

// Opening the calendar holds the board; opened while the fight ran (or in the moments between
// its end and the result panel) its close switched the match on again behind the result, where
// the board then took drags.
TEST_F(DailyReward, TheButtonGoesWhenTheFightStarts) {
  open_on(kNoon);
  ASSERT_TRUE(shown("btn_open_daily"));
  run_ok("click btn_fight");
  frames(1);
  EXPECT_FALSE(shown("btn_open_daily"));
  EXPECT_TRUE(run("click btn_open_daily").has_value());
  EXPECT_FALSE(shown("daily_panel"));
}

TEST_F(DailyReward, NotOfferedInTheFirstLevel) {
  open_on(kNoon, 0);
  EXPECT_FALSE(shown("btn_open_daily"));
}

}  // namespace
}  // namespace mf::test
