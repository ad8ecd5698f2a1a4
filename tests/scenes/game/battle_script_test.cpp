// A whole battle as a script drives it: the `mergefight` binary, headless, from the first-start
// board pressing Fight to the win panel, for several seeds (level 1 is won whatever the seed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/mergefight_run.h"

namespace {

// Plays one battle per seed through the binary and judges it from the JSON lines it prints. The
// script starts in scene 1, presses Fight, waits 40 s and dumps the state; the log lines then tell
// who won, and the dump shows what the win left behind.
std::vector<nlohmann::json> run_script(const std::string& script, int seed) {
  return mf::test::run_mergefight("--scene 1 --seed " + std::to_string(seed), script).lines;
}

class BattleScript : public ::testing::TestWithParam<int> {};

TEST_P(BattleScript, FightFromTheFirstStartBoardToTheWinPanel) {
  auto lines = run_script("step 2\nclick btn_fight\nwait 40\ndump\nquit\n", GetParam());
  int wins = 0, losses = 0;
  nlohmann::json dump;
  for (auto& j : lines) {
    // A discarded value is a line that did not parse, and no key can be looked up in it.
    ASSERT_FALSE(j.is_discarded());
    EXPECT_FALSE(j.contains("error")) << j.dump();
    if (j.contains("log")) {
      // Adds 1 for each matching line, so a win announced twice fails as well.
      wins += j["log"] == "you win";
      losses += j["log"] == "you lose";
    }
    if (j.contains("dump")) dump = j["dump"];
  }
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(losses, 0);
  // Without a dump line the value is still null, and the test ends here.
  ASSERT_TRUE(dump.is_object());
  auto visible = dump["visible"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(visible.begin(), visible.end(), "winpanel"), visible.end());
  EXPECT_EQ(std::find(visible.begin(), visible.end(), "ingame"), visible.end());
  EXPECT_EQ(dump["level"], 1);
  EXPECT_EQ(dump["game_run"], false);
  EXPECT_EQ(dump["coin"], dump["total_coin_in_level"]);
  EXPECT_EQ(dump["txt_earning_win"], "+" + std::to_string(dump["total_coin_in_level"].get<int>()) + "M");
  EXPECT_TRUE(dump["enemies"]["monsters"].empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, BattleScript, ::testing::Values(1, 2, 3, 42),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
