// The component lab through the `mergefight` binary: each control shows its component at work,
// and the ad buttons reach the slot they name.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/mergefight_run.h"

namespace mf::test {
namespace {

using nlohmann::json;

// Drives the lab scene with scripted clicks and judges it from the JSON state dumps and log lines
// the run leaves behind. The first test dumps once before any click and once after the timed
// effects have run, so a resting state can be set against a finished one. The second loads the
// ads, shows one and reads its network, format and slot from the last dump.
TEST(LabScript, EachControlShowsItsComponentAtWork) {
  // All four clicks come before the single wait, so their effects run side by side. Six seconds is
  // past the ragdoll's 4 s and takes the 15 s countdown to about 9, inside its ten-second warning.
  BinaryRun run = run_mergefight("--seed 3 --scene 4",
                                 "step 2\n"
                                 "dump\n"
                                 "click startTimer\n"
                                 "click StartRoutine\n"
                                 "click TakeDamage\n"
                                 "click PlaySFXOnStart\n"
                                 "wait 6\n"
                                 "dump\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  auto dumps = run.dumps();
  ASSERT_EQ(dumps.size(), 2u);
  const json& before = dumps[0];
  EXPECT_EQ(before["scene"], 4);
  EXPECT_EQ(before["countdown"]["stop"], false) << "started at 1000 s by its own start, but held";
  EXPECT_EQ(before["car"]["shown"], true);
  EXPECT_EQ(before["car"]["wreck_shown"], false);
  EXPECT_EQ(before["ragdoll"]["released"], false);

  const json& after = dumps[1];
  EXPECT_NEAR(after["countdown"]["timeLeft"].get<double>(), 9.0, 0.5) << "counts from 15 s once started";
  EXPECT_EQ(after["countdown"]["timerWarning"], true) << "orange in its last ten seconds";
  // 1250 / 20 = 62.5 is cut to 62 a step, and 20 * 62 = 1240, so the counter stops 10 short of the
  // label's total.
  EXPECT_EQ(after["complete_popup"]["coins"], 1240) << "twenty steps of 1250 / 20";
  EXPECT_EQ(after["complete_popup"]["Coins"], "1250") << "the label ends on the total";
  EXPECT_EQ(after["complete_popup"]["Time"], "01:23:500");
  EXPECT_EQ(after["car"]["shown"], false);
  EXPECT_EQ(after["car"]["wreck_shown"], true);
  EXPECT_EQ(after["ragdoll"]["released"], true) << "within 4 s the animator lets go";
  const json& visible = after["visible"];
  for (const char* revealed : {"NextBtn", "HomBtn"})
    EXPECT_NE(std::find(visible.begin(), visible.end(), revealed), visible.end()) << revealed;

  bool listed = false;
  // One line has to meet both conditions; rfind from position 0 matches only a line that begins
  // with "warning".
  for (const std::string& line : run.logs())
    listed |= line.find("HEAD_H") != std::string::npos && line.rfind("warning", 0) == 0;
  EXPECT_TRUE(listed) << "the blend-shape listing names the robot's renderers";
}

TEST(LabScript, AdButtonsReachTheSlotTheyName) {
  BinaryRun run = run_mergefight("--seed 3 --scene 4",
                                 "step 2\n"
                                 "click LoadAllAds\n"
                                 "wait 3\n"
                                 "click showInterstitial_Ad_2\n"
                                 "step 3\n"
                                 "dump\n");
  EXPECT_TRUE(run.errors().empty()) << run.errors().front();
  const json d = run.last_dump();
  // Stops the test when no ad is open, since the lookups below need an object.
  ASSERT_TRUE(d["ads"]["full_screen"].is_object()) << d["ads"].dump();
  EXPECT_EQ(d["ads"]["full_screen"]["network"], "primary");
  EXPECT_EQ(d["ads"]["full_screen"]["format"], "interstitial");
  EXPECT_EQ(d["ads"]["full_screen"]["slot"], 2);
}

}  // namespace
}  // namespace mf::test
