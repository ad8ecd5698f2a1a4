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

// One script line and what running it must give. The tables fill it by position, so the order of
// the fields matters, and `error` may be left off because it defaults to null.
struct LineCase {
  // Becomes the last part of the test's name, so it must be unique within its table and hold
  // nothing but letters, digits and underscores, or GoogleTest rejects it.
  const char* name;
  const char* line;
  ScriptRunner::Status status;
  // Written as frames over 60 where a command runs a set number of them: `step 3` is 3.0 / 60.0,
  // or 0.05 s.
  double seconds;  // game time the line runs (Ok lines only)
  // The start of the message is enough, since the test checks where this text begins and not where
  // it ends. Null leaves the wording unchecked.
  const char* error = nullptr;  // what the error line says after "line 7: " (refused lines)
};

// GoogleTest builds a new fixture for each case, so no case sees output lines left by another.
class ScriptRunnerLine : public ::testing::TestWithParam<LineCase> {
 protected:
  Engine engine;
  std::vector<Json> out;
  // Declared last because it is built from `engine` and its callback writes to `out`: members are
  // constructed in this order and destroyed in reverse, so both outlive the runner.
  ScriptRunner runner{engine, [this](const Json& j) { out.push_back(j); }};
};

TEST_P(ScriptRunnerLine, ReadsItsNumbersAsTheDesktopDoes) {
  const LineCase& c = GetParam();
  // The clock is static, not a member of this fixture's engine, so the test compares differences
  // and does not count on it starting at zero.
  const double before = Time::time();
  EXPECT_EQ(runner.run_line(c.line, 7), c.status);
  if (c.status == ScriptRunner::Status::Ok) {
    // Time moves in whole frames, so the result may be one frame off either way, with a little
    // more for rounding: `wait 0.5` passes from about 0.483 s to 0.517 s.
    EXPECT_NEAR(Time::time() - before, c.seconds, 1.0 / 60.0 + 1e-6);
    for (const Json& j : out) EXPECT_FALSE(j.contains("error")) << j.dump();
  } else {
    // The ASSERT leaves the test here, as `back()` on an empty vector is undefined.
    ASSERT_FALSE(out.empty());
    const Json& last = out.back();
    ASSERT_TRUE(last.contains("error"));
    const std::string error = last["error"].get<std::string>();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The 7 is the line number given to `run_line` above.
    EXPECT_EQ(error.rfind("line 7: ", 0), 0u) << last.dump();
    if (c.error) {
      EXPECT_EQ(error.find(c.error), 8u) << last.dump();
    }
    // Exact equality is meant, with no tolerance. It also covers lines whose first part is valid:
    // `input hold a ; hold lshit` must be refused whole, before a frame runs for `hold a`.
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

// A misspelt key or axis would press nothing and the script would still pass.
INSTANTIATE_TEST_SUITE_P(
    KeysAndAxes, ScriptRunnerLine,
    ::testing::Values(LineCase{"KeyLetter", "key a", S::Ok, 3.0 / 60.0}, LineCase{"KeyDigit", "key 0", S::Ok, 3.0 / 60.0},
                      LineCase{"HoldNamedKey", "hold lshift", S::Ok, 2.0 / 60.0},
                      LineCase{"ReleaseNamedKey", "release backspace", S::Ok, 2.0 / 60.0},
                      LineCase{"InputHoldKey", "input hold up ; release rctrl", S::Ok, 1.0 / 60.0},
                      LineCase{"AxisWithSpace", "axis Mouse ScrollWheel -1", S::Ok, 0.0},
                      LineCase{"AxisMouseY", "axis Mouse Y 0.5", S::Ok, 0.0},
                      LineCase{"KeyTypo", "key spce", S::SyntaxError, 0, "unknown key 'spce' (keys: a..z"},
                      LineCase{"KeyCapital", "key U", S::SyntaxError, 0, "unknown key 'U'"},
                      LineCase{"HoldTwoLetters", "hold ab", S::SyntaxError, 0, "unknown key 'ab'"},
                      LineCase{"ReleaseFunctionKey", "release f1", S::SyntaxError, 0, "unknown key 'f1'"},
                      LineCase{"InputHoldTypo", "input hold a ; hold lshit", S::SyntaxError, 0, "unknown key 'lshit'"},
                      LineCase{"AxisTypo", "axis Horiztonal 1", S::SyntaxError, 0,
                               "unknown axis 'Horiztonal' (axes: Horizontal, Vertical, Mouse ScrollWheel"},
                      LineCase{"AxisWrongCase", "axis Mouse Scrollwheel 1", S::SyntaxError, 0,
                               "unknown axis 'Mouse Scrollwheel'"},
                      LineCase{"AxisBadValueFirst", "axis Sideways x", S::SyntaxError, 0, "bad axis value 'x'"},
                      LineCase{"AxisFullTilt", "axis Vertical -1", S::Ok, 0.0},
                      LineCase{"AxisPastFullTilt", "axis Horizontal 1.5", S::SyntaxError, 0,
                               "bad axis value '1.5': Horizontal reads -1 to 1"},
                      LineCase{"WheelAxisBeyondAFloat", "axis Mouse ScrollWheel 1e39", S::SyntaxError, 0, "bad axis value"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Positions and wheel steps become floats: a value no float holds is refused, a huge one that
// fits is taken (the pointer lands nowhere on the screen, which harms nothing).
INSTANTIATE_TEST_SUITE_P(
    HugeValues, ScriptRunnerLine,
    ::testing::Values(LineCase{"TapFarOff", "tap 3e38 -3e38", S::Ok, 2.0 / 60.0},
                      LineCase{"WheelHuge", "input wheel 1e30", S::Ok, 1.0 / 60.0},
                      LineCase{"TapBeyondAFloat", "tap 1e300 5", S::SyntaxError, 0, "bad coordinates '1e300 5'"},
                      LineCase{"MoveBeyondAFloat", "move 5 -1e39", S::SyntaxError, 0, "bad coordinates"},
                      LineCase{"InputDownBeyondAFloat", "input down 1e300 1", S::SyntaxError, 0, "bad input event 'down'"},
                      LineCase{"InputWheelBeyondAFloat", "input wheel -1e300", S::SyntaxError, 0, "bad input event 'wheel'"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
