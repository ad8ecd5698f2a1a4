// Bot players and the rules that judge their results, as the balance tool and the levels
// checker use them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/data_dir.h"
#include "data/levels_data.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "scenes/game/battle_run.h"
#include "scenes/game/bot_policy.h"
#include "scenes/game/level_trials.h"
#include "tests/support/mergefight_run.h"

namespace mf {
namespace {

TEST(LevelTrials, TheFirstBoardWinsLevelOneWhateverTheSeed) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    BattleRun run(seed);
    EXPECT_TRUE(run.fight().won) << "seed " << seed;
  }
}

struct Shopping {
  const char* name;
  BotPolicy policy;
  int coins;
  bool merges_while_room;  // a unit of kind 2 while cells are free
  bool spends_all;         // nothing affordable left with a free cell
};

class LevelTrialsShop : public testing::TestWithParam<Shopping> {};

// A fresh board (one first-kind monster, one first-kind warrior) and coins for a few units.
TEST_P(LevelTrialsShop, SpendsTheCoinsItsWay) {
  const Shopping& c = GetParam();
  BattleRun run(3, c.policy);
  run.set_coins(c.coins);
  run.shop();
  BattleRun::Board b = run.board();
  int higher = 0, first_kind_monsters = 0, first_kind_warriors = 0;
  for (std::size_t n = 0; n < b.monster.size(); ++n) {
    higher += b.monster[n] > 1 || b.warrior[n] > 1;
    first_kind_monsters += b.monster[n] == 1;
    first_kind_warriors += b.warrior[n] == 1;
  }
  ASSERT_GT(b.free_cells, 0);
  EXPECT_EQ(higher > 0, c.merges_while_room);
  bool affordable = b.coins >= b.price_monster || b.coins >= b.price_warrior;
  EXPECT_EQ(!affordable, c.spends_all) << b.coins << " coins left";
  if (c.policy != BotPolicy::fill) {
    EXPECT_LE(first_kind_monsters, 1) << "an equal pair left unmerged";
    EXPECT_LE(first_kind_warriors, 1) << "an equal pair left unmerged";
  }
  if (c.policy == BotPolicy::save) {
    EXPECT_EQ(first_kind_monsters + first_kind_warriors, 0) << "a unit bought alone";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Policies, LevelTrialsShop,
    testing::Values(Shopping{"MergeBuysThenMerges", BotPolicy::merge, 600, true, true},
                    Shopping{"FillBuysWithoutMerging", BotPolicy::fill, 600, false, true},
                    // 4 + 4 + 132 pairs both families; 132 + 260 + 388 for another pair is out of reach.
                    Shopping{"SaveBuysOnlyPartners", BotPolicy::save, 600, true, false},
                    Shopping{"NothingToSpend", BotPolicy::merge, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelTrials, FillMergesOnlyWhenTheBoardIsFull) {
  BattleRun run(5, BotPolicy::fill);
  // 13 purchases, alternating between the families, fill the board for about 6000 coins; the
  // rest goes on units bought after a merge.
  run.set_coins(30000);
  run.shop();
  BattleRun::Board b = run.board();
  int higher = 0;
  for (std::size_t n = 0; n < b.monster.size(); ++n) higher += b.monster[n] > 1 || b.warrior[n] > 1;
  EXPECT_GT(higher, 0);
  EXPECT_LE(b.free_cells, 1) << "merges only make room one cell at a time";
}

TEST(LevelTrials, PolicyNamesRoundTrip) {
  for (BotPolicy p : kBotPolicies) EXPECT_EQ(policy_from_name(policy_name(p)), p);
  for (const char* bad : {"", "Merge", "best"}) EXPECT_FALSE(policy_from_name(bad)) << bad;
}

std::vector<LevelTrial> with_rates(const std::vector<int>& first_try_percent) {
  std::vector<LevelTrial> out;
  for (int p : first_try_percent) {
    LevelTrial t;
    t.reached = p < 0 ? 0 : 100;
    t.first_try_wins = p < 0 ? 0 : p;
    out.push_back(t);
  }
  return out;
}

TEST(LevelTrials, WallsAreDropsOfMoreThanFortyPoints) {
  auto levels = with_rates({100, 59, 60, 19, 80, -1, 90});
  std::vector<bool> walls;
  for (std::size_t i = 0; i < levels.size(); ++i) walls.push_back(is_wall(levels, i));
  EXPECT_EQ(walls, (std::vector<bool>{false, true, false, true, false, false, false}));
}

TEST(LevelTrials, FreeWinsCountOnlyAfterTheSureWins) {
  auto levels = with_rates({100, 100, 100, 100, 100, 100, 90, -1});
  EXPECT_FALSE(is_free_win(levels, kSureWins - 1));
  EXPECT_TRUE(is_free_win(levels, kSureWins));
  EXPECT_FALSE(is_free_win(levels, kSureWins + 1));
  EXPECT_FALSE(is_free_win(levels, kSureWins + 2)) << "nobody reached it";
}

}  // namespace
}  // namespace mf
