// The script runner's reading of numbers and arguments, on every platform the engine runs on
// (the browser build's standard library parses floating-point numbers with its own code).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/script.h"
#include "platform/time.h"

namespace mf {
namespace {

struct LineCase {
  const char* name;
  const char* line;
  ScriptRunner::Status status;
  double seconds;  // game time the line runs (Ok lines only)
};

class ScriptRunnerLine : public ::testing::TestWithParam<LineCase> {
 protected:
  Engine engine;
  std::vector<Json> out;
  ScriptRunner runner{engine, [this](const Json& j) { out.push_back(j); }};
};

TEST_P(ScriptRunnerLine, ReadsItsNumbersAsTheDesktopDoes) {
  const LineCase& c = GetParam();
  const double before = Time::time();
  EXPECT_EQ(runner.run_line(c.line, 7), c.status);
  if (c.status == ScriptRunner::Status::Ok) {
    EXPECT_NEAR(Time::time() - before, c.seconds, 1.0 / 60.0 + 1e-6);
    for (const Json& j : out) EXPECT_FALSE(j.contains("error")) << j.dump();
  } else {
    ASSERT_FALSE(out.empty());
    const Json& last = out.back();
    ASSERT_TRUE(last.contains("error"));
    EXPECT_EQ(last["error"].get<std::string>().rfind("line 7: ", 0), 0u) << last.dump();
    EXPECT_EQ(Time::time(), before) << "a refused line runs no frames";
  }
}

using S = ScriptRunner::Status;
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptRunnerLine,
    ::testing::Values(LineCase{"WaitDecimal", "wait 0.5", S::Ok, 0.5}, LineCase{"WaitExponent", "wait 1e-1", S::Ok, 0.1},
                      LineCase{"WaitLeadingPoint", "wait .25", S::Ok, 0.25},
                      LineCase{"WaitZero", "wait 0", S::Ok, 0.0},
                      LineCase{"WaitAfterComment", "wait 0.5 # half a second", S::Ok, 0.5},
                      LineCase{"StepFrames", "step 3", S::Ok, 3.0 / 60.0},
                      LineCase{"TapFraction", "tap 540.5 960.25", S::Ok, 2.0 / 60.0},
                      LineCase{"WaitPlusSign", "wait +1", S::SyntaxError, 0},
                      LineCase{"WaitHex", "wait 0x10", S::SyntaxError, 0},
                      LineCase{"WaitUnit", "wait 1.5s", S::SyntaxError, 0},
                      LineCase{"WaitNegative", "wait -1", S::SyntaxError, 0},
                      LineCase{"WaitComma", "wait 1,5", S::SyntaxError, 0},
                      LineCase{"WaitNoNumber", "wait", S::SyntaxError, 0},
                      LineCase{"StepFraction", "step 2.5", S::SyntaxError, 0},
                      LineCase{"TapOneCoordinate", "tap 540", S::SyntaxError, 0},
                      LineCase{"UnknownCommand", "jump 3", S::SyntaxError, 0}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
