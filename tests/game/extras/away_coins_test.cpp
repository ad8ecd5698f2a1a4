// Coins while away: what an absence pays, and the welcome back panel in the real game scene on
// a real store, with the wall clock set by the test.
#include "game/extras/away_coins.h"
#include "game/extras/extras_keys.h"
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

using extras::away_coins_per_minute;
using extras::away_reward;

struct AwayCase {
  const char* name;
  std::optional<std::int64_t> last_seen;
  std::int64_t now;
  int level;
  int coins;  // -1: no reward
};

class AwayReward : public ::testing::TestWithParam<AwayCase> {};

TEST_P(AwayReward, PaysWholeMinutesBetweenFiveMinutesAndTwoHours) {
  const AwayCase& c = GetParam();
  auto r = away_reward(c.last_seen, c.now, c.level);
  if (c.coins < 0) {
    EXPECT_FALSE(r.has_value());
  } else {
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->coins, c.coins);
  }
}

constexpr std::int64_t kT = 1'800'000'000;
INSTANTIATE_TEST_SUITE_P(
    Cases, AwayReward,
    ::testing::Values(AwayCase{"NeverPlayed", std::nullopt, kT, 3, -1},
                      AwayCase{"ClockMovedBack", kT, kT - 3600, 3, -1},
                      AwayCase{"JustUnderFiveMinutes", kT, kT + 299, 3, -1},
                      AwayCase{"FiveMinutes", kT, kT + 300, 3, 5 * away_coins_per_minute(3)},
                      AwayCase{"PartMinutesDropped", kT, kT + 10 * 60 + 59, 0, 10 * away_coins_per_minute(0)},
                      AwayCase{"CappedAtTwoHours", kT, kT + 9 * 3600, 3, 120 * away_coins_per_minute(3)},
                      AwayCase{"HigherLevelPaysMore", kT, kT + 3600, 9, 60 * away_coins_per_minute(9)}),
    [](const auto& info) { return std::string(info.param.name); });

class WelcomeBack : public GameSceneTest {
 protected:
  // The store of a player at `level` who was last seen at kT, opened `away` seconds later.
  void come_back(std::int64_t away, int level = 4) {
    clock_ = kT + away;
    open_with({{"level_general", level}, {extras::kLastSeenKey, static_cast<int>(kT)}, {"coin", 10}});
  }
  void close_and_reopen_at(std::int64_t t) {
    clock_ = t;
    restart();
  }
};

TEST_F(WelcomeBack, CollectPaysTheTimeAwayAndHandsTheBoardBack) {
  come_back(3600);
  int coins = 60 * away_coins_per_minute(4);
  ASSERT_TRUE(shown("welcome_back_panel"));
  EXPECT_EQ(dump()["away_coins"], coins);
  EXPECT_FALSE(board().game_run());
  run_ok("click btn_collect_away");
  EXPECT_EQ(progress().coin(), 10 + coins);
  EXPECT_EQ(ui().txt_mmoney->text, std::to_string(10 + coins));
  EXPECT_FALSE(shown("welcome_back_panel"));
  EXPECT_TRUE(board().game_run());
  // Paid once: the next load of the same run shows nothing.
  run_ok("key u");
  frames(2);
  EXPECT_FALSE(shown("welcome_back_panel"));
}

TEST_F(WelcomeBack, TheAdDoublesTheReward) {
  come_back(30 * 60);
  run_ok("click btn_collect_away_double");
  EXPECT_EQ(progress().coin(), 10 + 2 * 30 * away_coins_per_minute(4));
  EXPECT_FALSE(shown("welcome_back_panel"));
}

// The disk fills while the panel is up: the refused collect must leave the reward offered.
TEST_F(WelcomeBack, ACollectTheStoreRefusesKeepsTheRewardOffered) {
  come_back(3600);
  int coins = 60 * away_coins_per_minute(4);
  for (const char* button : {"btn_collect_away", "btn_collect_away_double"}) {
    SCOPED_TRACE(button);
    {
      FullDisk full;
      run_ok(std::string("click ") + button);
    }
    EXPECT_TRUE(shown("save_notice"));
    EXPECT_TRUE(shown("welcome_back_panel"));
    EXPECT_EQ(dump()["away_coins"], coins);
    EXPECT_EQ(store().get_int("coin"), 10);
  }
  run_ok("click btn_collect_away");
  EXPECT_EQ(store().get_int("coin"), 10 + coins);
  EXPECT_FALSE(shown("welcome_back_panel"));
}

// The game closed with the panel up (or killed before the collect was stored) offers the reward
// again, for the whole time since the last visit; once collected, it is paid for good.
TEST_F(WelcomeBack, AGameClosedBeforeTheCollectOffersTheRewardAgain) {
  come_back(3600);
  frames(60 * 40);  // past a refresh of the stored time, the panel still up
  EXPECT_EQ(store().get_int(extras::kLastSeenKey), static_cast<int>(kT));
  close_and_reopen_at(kT + 3600 + 10 * 60);
  ASSERT_TRUE(shown("welcome_back_panel"));
  EXPECT_EQ(dump()["away_coins"], 70 * away_coins_per_minute(4));
  run_ok("click btn_collect_away");
  EXPECT_EQ(progress().coin(), 10 + 70 * away_coins_per_minute(4));
  close_and_reopen_at(kT + 3600 + 12 * 60);
  EXPECT_FALSE(shown("welcome_back_panel"));
  EXPECT_EQ(dump()["away_coins"], 0);
}

TEST_F(WelcomeBack, AClockMovedBackPaysNothingAndKeepsTheLastVisit) {
  come_back(-6 * 3600);
  EXPECT_FALSE(shown("welcome_back_panel"));
  EXPECT_EQ(dump()["away_coins"], 0);
  frames(60 * 40);  // past a refresh of the stored time
  EXPECT_EQ(store().get_int(extras::kLastSeenKey), static_cast<int>(kT));
  // Setting the clock right again pays only for the time after the last visit.
  close_and_reopen_at(kT + 20 * 60);
  EXPECT_EQ(dump()["away_coins"], 20 * away_coins_per_minute(4));
}

TEST_F(WelcomeBack, AShortBreakShowsNothingAndMovesTheLastVisitOn) {
  come_back(4 * 60);
  EXPECT_FALSE(shown("welcome_back_panel"));
  EXPECT_EQ(store().get_int(extras::kLastSeenKey), static_cast<int>(kT + 4 * 60));
}

}  // namespace
}  // namespace mf::test
