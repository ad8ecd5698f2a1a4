// Bad options and script input: each ends the run with exit code 2 (bad usage) or 1 (a runtime
// failure) and one line that says what was wrong, never a hang or a silent success.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/platform/prefs_support.h"
#include "tests/support/mergefight_run.h"

namespace mf::test {
namespace {

// Runs the binary with one bad option or script at a time and checks both the exit code and the
// explanation. explanations() gathers the messages from standard error and from the JSON output
// into one list without repeats, and the parameterised test requires that list to hold exactly one
// entry with the expected text. The last test covers the good path of a screenshot, down to a run
// of a single frame.
struct InputCase {
  const char* name;
  const char* args;
  const char* script;
  int code;
  const char* says;  // part of the one line that explains
  // Goes in front of the command, so it can set variables or, as in the display case, remove them
  // with env -u.
  const char* env = "";
};

// The different problems said: standard error's lines, and {"error": ...} lines on standard
// output (the same text said in both places counts once).
std::vector<std::string> explanations(const RawRun& run) {
  std::vector<std::string> out;
  auto add = [&](std::string text) {
    // The prefix is 12 characters long. Without it a message on standard error equals the same
    // message in JSON, and the two count once.
    if (text.rfind("mergefight: ", 0) == 0) text.erase(0, 12);
    if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
  };
  for (const std::string& line : run.stderr_lines) add(line);
  for (const std::string& line : run.lines) {
    // With the last argument false a line that is not JSON gives a discarded value instead of an
    // exception; that is no object, so the line is passed over.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("error")) add(j["error"].get<std::string>());
  }
  return out;
}

class CliInput : public testing::TestWithParam<InputCase> {};

TEST_P(CliInput, EndsWithTheCodeAndOneLineThatSaysWhy) {
  const InputCase& c = GetParam();
  TempFolder folder;
  std::string args = c.args;
  // Replaces each "{folder}", 8 characters, until none is left. The loop ends because the folder's
  // path does not contain that text itself.
  for (std::string::size_type at; (at = args.find("{folder}")) != std::string::npos;) args.replace(at, 8, folder.path().string());
  RawRun run = run_binary(args, c.script, {}, c.env);
  EXPECT_EQ(run.exit_code, c.code);
  std::vector<std::string> lines = explanations(run);
  // Stops the test here unless there is exactly one message, since lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
  EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliInput,
    testing::Values(
        InputCase{"WaitForEver", "--headless --scene 9", "wait inf\n", 2, "line 1: bad number of seconds 'inf'"},
        InputCase{"WaitPastADay", "--headless --scene 9", "wait 1e300\n", 2,
                  "line 1: bad number of seconds '1e300': at most 86400"},
        InputCase{"WaitJustPastADay", "--headless --scene 9", "step 1\nwait 86400.5\n", 2, "line 2: bad number of seconds"},
        InputCase{"WaitNotANumber", "--headless --scene 9", "step 1\nwait nan\n", 2, "line 2: bad number of seconds 'nan'"},
        InputCase{"AxisNotANumber", "--headless --scene 3", "axis Horizontal nan\n", 2, "bad axis value 'nan'"},
        InputCase{"PointerNowhere", "--headless --scene 9", "tap inf 3\n", 2, "bad coordinates"},
        InputCase{"FillNotANumber", "--headless --scene 9 --frames 1 --ads-fill nan", "", 2, "--ads-fill"},
        InputCase{"LatencyForEver", "--headless --scene 9 --frames 1 --ads-latency inf", "", 2, "--ads-latency"},
        InputCase{"LatencyNotANumber", "--headless --scene 9 --frames 1 --ads-latency nan", "", 2, "--ads-latency"},
        InputCase{"ScriptIsAFolder", "--headless --scene 9 --script {folder}", "", 2, "is a folder, not a script file"},
        InputCase{"ScreenshotOnAFullDisk", "--headless --scene 9 --frames 3 --screenshot /dev/full", "", 1,
                  "cannot write the screenshot /dev/full: No space left on device"},
        InputCase{"ScriptScreenshotOnAFullDisk", "--headless --scene 9", "step 1\nscreenshot /dev/full\n", 1,
                  "No space left on device"},
        InputCase{"FpsOutOfRange", "--fps 0", "", 2, "--fps"},
        InputCase{"NoDisplayWithoutHeadless", "--scene 9", "", 1, "no display found",
                  "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliScreenshot, AShortRunStillLeavesItsPictureOfTheLastFrame) {
  TempFolder folder;
  for (const char* frames : {"1", "5"}) {
    fs::path shot = folder / (std::string("frames-") + frames + ".png");
    RawRun run = run_binary("--headless --scene 1 --frames " + std::string(frames) + " --screenshot " + shot.string());
    EXPECT_EQ(run.exit_code, 0);
    // The file must exist before its contents are read; the message tells which frame count
    // failed.
    ASSERT_TRUE(fs::exists(shot)) << frames << " frames";
    // A PNG file starts with the byte 0x89 followed by the letters "PNG", so the comparison skips
    // the first byte.
    EXPECT_EQ(read_file(shot).substr(1, 3), "PNG");
  }
}

}  // namespace
}  // namespace mf::test
