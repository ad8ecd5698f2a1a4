// A script sees what a player sees: its first click comes after the first frame (the README's
// example fights a real battle), and the dump's `visible` names every shown UI object.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/mergefight_run.h"

namespace mf::test {
namespace {

bool has(const nlohmann::json& list, const std::string& name) {
  for (const auto& n : list)
    if (n == name) return true;
  return false;
}

TEST(ScriptView, TheReadmeExampleFightsABattle) {
  BinaryRun run = run_mergefight("--scene 1 --seed 7", "click btn_fight\nwait 40\ndump\nquit\n");
  EXPECT_EQ(run.exit_code, 0);
  nlohmann::json dump = run.last_dump();
  EXPECT_GT(dump.value("total_coin_in_level", 0), 0) << "hits paid coins";
  EXPECT_EQ(dump.value("level", -1), 1) << "the level was won";
  EXPECT_TRUE(has(dump["visible"], "winpanel"));
  // The spin prize's own controls are listed with the panel.
  EXPECT_TRUE(has(dump["visible"], "button_Claim"));
  EXPECT_TRUE(has(dump["visible"], "no_thanks_btn"));
}

TEST(ScriptView, TheTutorialsControlsAreListedWhenShown) {
  BinaryRun run = run_mergefight("--scene 1 --seed 7", "wait 12\ndump\n");
  nlohmann::json visible = run.last_dump()["visible"];
  EXPECT_TRUE(has(visible, "tutorial_step_0")) << visible;
  EXPECT_TRUE(has(visible, "tutorial_ok_0")) << visible;
  EXPECT_FALSE(has(visible, "tutorial_step_1")) << "hidden hints stay out";
}

}  // namespace
}  // namespace mf::test
