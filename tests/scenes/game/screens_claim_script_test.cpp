// The spin bar's claim through the whole game: consent, a won fight, claim, and the rewarded ad
// that the claim asks for opens over the reloaded scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/mergefight_run.h"

namespace mf::test {
namespace {

bool shown_format(const nlohmann::json& dump, const char* format) {
  const auto& shown = dump["ads"]["shown"];
  return std::any_of(shown.begin(), shown.end(), [&](const nlohmann::json& ad) { return ad["format"] == format; });
}

TEST(SpinClaimScript, ClaimPaysTheMultiplierShowsARewardedAdAndStartsTheNextLevel) {
  BinaryRun run = run_mergefight("--scene 0 --seed 3",
                                 "step 3\nclick OnClickYes\nwait 8\nclick btn_fight\nwait 14\ndump\n"
                                 "click button_Claim\nwait 1.5\ndump\nquit\n");
  ASSERT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  nlohmann::json before;
  for (const auto& j : run.lines)
    if (j.is_object() && j.contains("dump")) {
      before = j["dump"];
      break;
    }
  nlohmann::json after = run.last_dump();
  ASSERT_TRUE(before.is_object() && after.is_object());
  const int earned = before["total_coin_in_level"];
  ASSERT_GT(earned, 0);
  EXPECT_EQ(after["scene"], 1);
  EXPECT_EQ(after["level"], 1);
  EXPECT_EQ(after["total_coin_in_level"], 0);
  // Whatever band the pointer stopped in, the claim paid a whole multiple of the level's coins.
  const int extra = after["coin"].get<int>() - before["coin"].get<int>();
  EXPECT_GE(extra, earned);
  EXPECT_EQ(extra % earned, 0);
  EXPECT_FALSE(shown_format(before, "rewarded"));
  EXPECT_TRUE(shown_format(after, "rewarded"));
}

}  // namespace
}  // namespace mf::test
