// What a game prints on the terminal: warnings and errors only, the debug log with --verbose; a
// scripted run keeps every log line in its JSON output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/data_dir.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "tests/platform/prefs_support.h"
#include "tests/support/mergefight_run.h"
#include "tests/support/stderr_capture.h"

namespace mf::test {
namespace {

// Checks which log lines reach which listener, first inside the process and then through the built
// game. The first test sends one batch of five lines to a terminal sink, compares the captured
// stderr text exactly, then sends the same batch to a capture. The other two start the binary: a
// scripted run must return its debug lines in its output and leave stderr empty, while an
// unscripted run must print its one error on stderr.
TEST(LogLevel, TheTerminalGetsProblemsOrWithVerboseEverything) {
  Engine engine;
  auto log_some = [] {
    Debug::log("cadre_0");
    Debug::warning("a data file is missing a field");
    Debug::log("hit");
    Debug::detail("Enemy_monster_3");
    Debug::error("cannot write the store");
  };
  struct Case {
    bool verbose;
    const char* printed;
  };
  // Neither text holds the detail line: verbose adds cadre_0 and hit, but still leaves
  // Enemy_monster_3 out.
  for (Case c : {Case{false, "warning: a data file is missing a field\nerror: cannot write the store\n"},
                 Case{true, "cadre_0\nwarning: a data file is missing a field\nhit\nerror: cannot write the store\n"}}) {
    std::string printed = stderr_of([&] {
      // The sink must go before the next case, or its lines would be printed there a second time.
      Debug::SinkId sink = Debug::add_terminal_sink(c.verbose);
      log_some();
      Debug::remove_sink(sink);
    });
    EXPECT_EQ(printed, c.printed) << "verbose " << c.verbose;
  }
  // A detail line reaches the other sinks like any line.
  Debug::Capture log;
  log_some();
  EXPECT_EQ(log.lines().size(), 5u);
  EXPECT_TRUE(log.contains("Enemy_monster_3"));
}

TEST(LogLevel, AScriptKeepsEveryLineAsJson) {
  BinaryRun scripted = run_mergefight("--scene 1 --seed 4", "step 2\nclick btn_fight\nwait 3\n");
  std::vector<std::string> logs = scripted.logs();
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& l) { return !Debug::is_problem(l); }))
      << "the battle's debug lines";
  EXPECT_TRUE(scripted.stderr_lines.empty()) << testing::PrintToString(scripted.stderr_lines);
}

TEST(LogLevel, AWindowedGameOnlySaysItsProblems) {
  TempFolder data;
  // A bare word is no TOML value, so this file cannot be parsed, while the two copied ones stay
  // whole.
  write_file(data / "units.toml", "[[monster]]\nkind = oops\n");
  for (const char* file : {"levels.toml", "ads.toml"}) fs::copy_file(data_dir() / file, data / file);
  RawRun run = run_binary("--scene 1 --seed 4 --frames 30", "", {}, "MF_DATA_DIR=" + data.path().string());
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_EQ(run.stderr_lines.size(), 1u) << testing::PrintToString(run.stderr_lines);
  // Searching back from position 0 can match only at the start, so this is a test for a prefix.
  EXPECT_EQ(run.stderr_lines[0].rfind("error: " + (data / "units.toml").string(), 0), 0u) << run.stderr_lines[0];
}

}  // namespace
}  // namespace mf::test
