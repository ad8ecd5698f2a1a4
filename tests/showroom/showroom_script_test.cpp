// Both showroom scenes through the `mergefight` binary, as a player drives them: buttons of the
// customiser, keys of the demo, their dumps, and the exit button that ends the run. Neither scene
// logs a warning or loads another scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/platform/prefs_support.h"

namespace mf::test {
namespace {

using nlohmann::json;

// Runs the game binary on a written script and judges it purely by its output. `run_scene` puts
// the script in a temporary folder, starts the program through a shell pipe, reads its standard
// output to the end and parses each line as JSON. The resulting SceneRun holds those lines and the
// exit status; `dumps` and `problems` filter them for the tests. Because the run is over before
// anything is checked, the tests compare successive dumps to follow the scene over time.
struct SceneRun {
  std::vector<json> lines;
  // Stays -1 when the pipe cannot be opened, so a run that never started fails the tests' check
  // for 0. Otherwise it is the raw value from pclose, which is 0 only for a normal exit with code
  // 0.
  int status = -1;
  // Returns the contents of the dumps without their wrapper, in script order, so index 0 belongs
  // to the first `dump` command that ran.
  std::vector<json> dumps() const {
    std::vector<json> out;
    for (auto& j : lines)
      if (j.contains("dump")) out.push_back(j["dump"]);
    return out;
  }
  std::vector<std::string> problems() const {
    std::vector<std::string> out;
    for (auto& j : lines) {
      if (j.contains("error")) out.push_back(j["error"].get<std::string>());
      if (j.contains("log")) {
        std::string line = j["log"].get<std::string>();
        // rfind with position 0 can match only at the start, so this is a prefix test: a log line
        // that merely mentions a warning further on is not counted.
        if (line.rfind("warning", 0) == 0 || line.rfind("error", 0) == 0) out.push_back(line);
      }
    }
    return out;
  }
};

SceneRun run_scene(int scene, const std::string& script) {
  TempFolder folder;
  write_file(folder / "script.txt", script);
  // Standard error is discarded because only standard output is expected to be JSON. The fixed
  // seed keeps random choices the same from run to run.
  std::string command = std::string(MF_BINARY) + " --headless --seed 3 --scene " + std::to_string(scene) +
                        " --data-dir " + (folder / "data").string() + " --script " + (folder / "script.txt").string() +
                        " 2>/dev/null";
  SceneRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  // A read may end in the middle of a line, so the whole output is gathered before it is split.
  std::string text;
  char buffer[65536];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  run.status = ::pclose(pipe);
  std::size_t start = 0;
  // Only text closed by a newline is parsed; an unfinished last line is left out.
  for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
    // With exceptions turned off, a bad line becomes a discarded value. It fails the check below
    // but still lets the remaining lines be read.
    auto j = json::parse(text.substr(start, nl - start), nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << text.substr(start, nl - start);
    run.lines.push_back(j);
  }
  return run;
}

TEST(ShowroomScript, CustomiserButtonsBuildAPresetAndItsSpecialMoveThenExitQuits) {
  SceneRun run = run_scene(2,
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
  EXPECT_EQ(run.status, 0);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(run.problems().empty()) << run.problems().front();
  auto dumps = run.dumps();
  // The script asks for four dumps, and the fourth comes after the exit click. This is an ASSERT
  // because the code below indexes the first three.
  ASSERT_EQ(dumps.size(), 3u) << "the exit button ended the run before the last dump";
  const json& preset = dumps[0];
  EXPECT_EQ(preset["scene"], 2);
  for (const char* kind : {"head", "body", "arms", "legs"}) EXPECT_EQ(preset["menubody"][kind], 2) << kind;
  EXPECT_EQ(preset["menubody"]["face"], true);
  EXPECT_EQ(preset["menubody"]["basematindx"], 2);
  EXPECT_EQ(preset["menubody"]["special1"], true);
  EXPECT_EQ(preset["animator"]["parameters"]["robot"], 2);
  EXPECT_EQ(preset["animator"]["parameters"]["energy"], 100.0);

  EXPECT_EQ(dumps[1]["animator"]["layers"][0]["state"], "special1_H") << "the heavy set's own move";

  const json& flying = dumps[2];
  EXPECT_EQ(flying["scene"], 2);
  EXPECT_EQ(flying["menubody"]["wings"], 1);
  EXPECT_EQ(flying["animator"]["parameters"]["fly"], true);
  EXPECT_EQ(flying["menuanimations"]["weapon"], 1);
  EXPECT_EQ(flying["menuanimations"]["fire1"], true);
  EXPECT_EQ(flying["animator"]["layers"][1]["weight"], 1.0);
  EXPECT_EQ(flying["animator"]["layers"][0]["state"], "fly");
}

TEST(ShowroomScript, DemoRobotWalksPicksAWeaponAndExitQuits) {
  SceneRun run = run_scene(3,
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
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.problems().empty()) << run.problems().front();
  auto dumps = run.dumps();
  ASSERT_EQ(dumps.size(), 3u);
  const json& start = dumps[0];
  EXPECT_EQ(start["scene"], 3);
  EXPECT_EQ(start["robot"]["grounded"], true);
  EXPECT_EQ(start["enemies"].size(), 4u);
  EXPECT_EQ(start["pickups"].size(), 7u);
  EXPECT_EQ(start["display_robots"].size(), 6u);
  EXPECT_TRUE(start["robot"]["animator"]["parameters"].contains("walk"));

  // Sixty steps are one second of walking, so a drop of more than 1.0 in z is expected. The dump
  // is taken two steps after the key is released.
  double z0 = start["robot"]["position"][2], z1 = dumps[1]["robot"]["position"][2];
  EXPECT_LT(z1, z0 - 1.0) << "w walked the robot forwards, towards -z";
  EXPECT_EQ(dumps[2]["robot"]["weapon"], 1);
  // The 0.7 s wait in the script is there for this check, since the weapon is shown only about
  // half a second after its key.
  EXPECT_EQ(dumps[2]["weapons"][0]["shown"], true);
  EXPECT_EQ(dumps[2]["scene"], 3);
}

}  // namespace
}  // namespace mf::test
