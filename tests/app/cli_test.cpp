// The `mergefight` binary as scripts and tools see it: options, exit codes and the JSON lines.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/mergefight_run.h"

namespace {

using mf::test::RawRun;
using mf::test::run_binary;

// Runs the binary with options and a script and checks how it ends and what it prints. Code 0 is a
// normal end, 2 a bad option or a script line that cannot be understood, and 1 a valid command
// that fails while running. The later tests look at the output itself: every line must be a JSON
// object, and two runs with the same seed must print the same lines.
struct ExitCase {
  const char* name;
  const char* args;
  const char* script;
  int code;
};

class CliExit : public testing::TestWithParam<ExitCase> {};

TEST_P(CliExit, EndsWithTheDocumentedCode) {
  const ExitCase& c = GetParam();
  EXPECT_EQ(run_binary(c.args, c.script).exit_code, c.code);
}

// CleanScript includes a comment and a blank line, which must not count as errors. In RuntimeError
// a valid step follows the failed click and the code is still 1, so later success does not clear a
// failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliExit,
    testing::Values(ExitCase{"Help", "--help", "", 0},
                    ExitCase{"UnknownOption", "--bogus", "", 2},
                    ExitCase{"OptionWithoutValue", "--headless --seed", "", 2},
                    ExitCase{"TinyWindow", "--window 10x10", "", 2},
                    ExitCase{"FillOutOfRange", "--headless --ads-fill 1.5", "", 2},
                    ExitCase{"RecordAndReplayTogether", "--headless --record a.rec --replay b.rec", "", 2},
                    ExitCase{"ClockNotSeconds", "--headless --clock yesterday", "", 2},
                    ExitCase{"UnknownScene", "--headless --scene 77 --frames 1", "", 2},
                    ExitCase{"FramesThenStop", "--headless --scene 9 --frames 3", "", 0},
                    ExitCase{"CleanScript", "--headless --scene 9", "step 2\n# a comment\n\nwait 0.5\nkey a\nprefs\nquit\n", 0},
                    ExitCase{"SyntaxError", "--headless --scene 9", "step 2\nfrobnicate 3\n", 2},
                    ExitCase{"BadNumber", "--headless --scene 9", "step many\n", 2},
                    ExitCase{"RuntimeError", "--headless --scene 9", "click no_such_button\nstep 1\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cli, EveryLineOfAScriptedRunIsOneJsonObject) {
  RawRun r = run_binary("--headless --scene 9 --seed 3", "step 3\ndump\nprefs\nclick nothing_here\nfrobnicate\n");
  // The failed click alone would give 1; the unknown command raises the result to 2.
  EXPECT_EQ(r.exit_code, 2);
  ASSERT_FALSE(r.lines.empty());
  bool dumped = false, prefs = false;
  int error_lines = 0;
  for (const auto& line : r.lines) {
    // Parsing without exceptions turns a bad line into a discarded value, so the check below can
    // print the line.
    auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    ASSERT_TRUE(j.is_object()) << line;
    if (j.contains("dump")) {
      dumped = true;
      EXPECT_EQ(j["dump"]["scene"], 9);
      // Three steps of a sixtieth of a second each make 0.05 seconds.
      EXPECT_NEAR(j["dump"]["t"].template get<double>(), 3.0 / 60.0, 1e-6);
      EXPECT_TRUE(j["dump"]["visible"].is_array());
    }
    if (j.contains("prefs")) prefs = j["prefs"].is_object();
    if (j.contains("error")) ++error_lines;
  }
  EXPECT_TRUE(dumped);
  EXPECT_TRUE(prefs);
  // The failed click and the unknown command each name their line.
  ASSERT_EQ(error_lines, 2);
  EXPECT_NE(r.lines.back().find("line 5"), std::string::npos) << r.lines.back();
}

TEST(Cli, SameSeedSameRun) {
  const char* script = "step 30\ndump\n";
  RawRun a = run_binary("--headless --scene 1 --seed 11", script);
  RawRun b = run_binary("--headless --scene 1 --seed 11", script);
  ASSERT_EQ(a.exit_code, 0);
  // Whole lines are compared, so anything that varies between runs, such as the real time or a
  // temporary path, must stay out of this output.
  EXPECT_EQ(a.lines, b.lines);
}

}  // namespace
