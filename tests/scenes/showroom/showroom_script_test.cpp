// Both showroom scenes through the `mergefight` binary, as a player drives them: buttons of the
// customiser, keys of the demo, their dumps, and the exit button that ends the run. Neither scene
// logs a warning or loads another scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/mergefight_run.h"

namespace mf::test {
namespace {

using nlohmann::json;

// Plays one script per test against a showroom scene, always with the same seed, and checks the
// state dumps in the order the script asked for them. Each dump captures a stage that later
// commands overwrite, so moving a click or a dump changes what an index into the list means. The
// dump count is asserted before any indexing, and it also proves that the exit button worked.
BinaryRun run_scene(int scene, const std::string& script) {
  return run_mergefight("--seed 3 --scene " + std::to_string(scene), script);
}

TEST(ShowroomScript, CustomiserButtonsBuildAPresetAndItsSpecialMoveThenExitQuits) {
  BinaryRun run = run_scene(2,
                      "step 5\n"
                      "click heavy\n"
                      "step 2\n"
                      "dump\n"
                      "click special1\n"
                      "step 20\n"
                      "dump\n"
                      "click wingsonoff\n"
                      "click increaseweapon\n"
                      "step 120\n"
                      "dump\n"
                      "click ExitGame\n"
                      "step 5\n"
                      "dump\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.malformed_lines().empty());
  EXPECT_TRUE(run.problems().empty()) << run.problems().front();
  auto dumps = run.dumps();
  ASSERT_EQ(dumps.size(), 3u) << "the exit button ended the run before the last dump";
  const json& preset = dumps[0];
  EXPECT_EQ(preset["scene"], 2);
  // The one preset click sets all four parts to the same index, 2, which the base material and the
  // animator's "robot" parameter below must match.
  for (const char* kind : {"head", "body", "arms", "legs"}) EXPECT_EQ(preset["menubody"][kind], 2) << kind;
  EXPECT_EQ(preset["menubody"]["face"], true);
  EXPECT_EQ(preset["menubody"]["basematindx"], 2);
  EXPECT_EQ(preset["menubody"]["special1"], true);
  EXPECT_EQ(preset["animator"]["parameters"]["robot"], 2);
  EXPECT_EQ(preset["animator"]["parameters"]["energy"], 100.0);

  // Read from the middle dump because the move does not last: by the third dump the same layer is
  // in "fly".
  EXPECT_EQ(dumps[1]["animator"]["layers"][0]["state"], "special1_H") << "the heavy set's own move";

  const json& flying = dumps[2];
  EXPECT_EQ(flying["scene"], 2);
  EXPECT_EQ(flying["menubody"]["wings"], 1);
  EXPECT_EQ(flying["animator"]["parameters"]["fly"], true);
  EXPECT_EQ(flying["menuanimations"]["weapon"], 1);
  EXPECT_EQ(flying["menuanimations"]["fire1"], true);
  // Compared exactly, so a layer still blending in at, say, 0.98 would fail; the 120 steps before
  // the dump come first for that reason.
  EXPECT_EQ(flying["animator"]["layers"][1]["weight"], 1.0);
  EXPECT_EQ(flying["animator"]["layers"][0]["state"], "fly");
}

TEST(ShowroomScript, DemoRobotWalksPicksAWeaponAndExitQuits) {
  // The key stays down from "hold w" to "release w", so the 60 steps between them are the walk.
  // The first dump, taken before it, gives the starting position.
  BinaryRun run = run_scene(3,
                      "step 20\n"
                      "dump\n"
                      "hold w\n"
                      "step 60\n"
                      "release w\n"
                      "step 2\n"
                      "dump\n"
                      "key 1\n"
                      "wait 0.7\n"
                      "dump\n"
                      "click ExitGame\n"
                      "step 5\n"
                      "dump\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.malformed_lines().empty());
  EXPECT_TRUE(run.problems().empty()) << run.problems().front();
  auto dumps = run.dumps();
  // The script asks for four dumps; the one after ExitGame must not arrive, so a fourth would mean
  // the run went on.
  ASSERT_EQ(dumps.size(), 3u);
  const json& start = dumps[0];
  EXPECT_EQ(start["scene"], 3);
  EXPECT_EQ(start["robot"]["grounded"], true);
  EXPECT_EQ(start["enemies"].size(), 4u);
  EXPECT_EQ(start["pickups"].size(), 7u);
  EXPECT_EQ(start["display_robots"].size(), 6u);
  EXPECT_TRUE(start["robot"]["animator"]["parameters"].contains("walk"));

  // Index 2 of the position is z. The drop has to exceed one unit, so from z = 0 the robot must
  // end below -1, and a small drift does not pass as walking.
  double z0 = start["robot"]["position"][2], z1 = dumps[1]["robot"]["position"][2];
  EXPECT_LT(z1, z0 - 1.0) << "w walked the robot forwards, towards -z";
  // Weapon numbers start at 1 here but the dumped list starts at 0, so weapon 1 is entry 0.
  EXPECT_EQ(dumps[2]["robot"]["weapon"], 1);
  EXPECT_EQ(dumps[2]["weapons"][0]["shown"], true);
  EXPECT_EQ(dumps[2]["scene"], 3);
}

}  // namespace
}  // namespace mf::test
