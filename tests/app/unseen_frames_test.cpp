// A headless run draws nothing until its first screenshot, which must still show the frame as a
// run that drew every frame shows it: the units' poses mid-fight, the health bars turned to the
// camera, the labels fitted to the renderer's font.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/mergefight_run.h"

namespace {

using mf::test::fresh_folder;
using mf::test::run_binary;

std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Level 4 with coins, five units bought and two merged into a new kind, whose panel has a title
// shrunk to fit; then the fight well under way. {panel} and {fight} mark the two pictures.
constexpr const char* kFight =
    "step 2\nkey n\nstep 2\nkey n\nstep 2\nkey n\nstep 2\nkey u\nstep 2\n"
    "click btn_monster_\nclick btn_monster_\nclick btn_monster_\nclick btn_warrior_\nclick btn_warrior_\nstep 5\n"
    "drag 0 1\nstep 40\n{panel}"
    "click btn_close_new_character_monster_panel\nstep 5\nclick btn_fight\nwait 2\n{fight}quit\n";

// The script taking the pictures in `shots` ("panel", "fight"; "first" before the first frame).
std::string script_for(const std::filesystem::path& dir, std::initializer_list<std::string> shots) {
  std::string s = std::string("{first}") + kFight;
  for (const std::string mark : {"first", "panel", "fight"}) {
    const std::size_t at = s.find("{" + mark + "}");
    const bool taken = std::find(shots.begin(), shots.end(), mark) != shots.end();
    s.replace(at, mark.size() + 2, taken ? "screenshot " + (dir / (mark + ".png")).string() + "\n" : "");
  }
  return s;
}

// Each picture taken first in a run that drew nothing before it, against the same picture of a
// run that drew from its first frame.
TEST(UnseenFrames, TheFirstScreenshotShowsWhatADrawnRunShows) {
  const std::string env = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy";
  const std::string args = "--headless --offline --scene 1 --seed 2 --window 270x480";
  const std::filesystem::path drawn = fresh_folder("drawn");
  ASSERT_EQ(run_binary(args, script_for(drawn, {"first", "panel", "fight"}), {}, env).exit_code, 0);
  for (const std::string shot : {"panel", "fight"}) {
    const std::filesystem::path unseen = fresh_folder("unseen");
    ASSERT_EQ(run_binary(args, script_for(unseen, {shot}), {}, env).exit_code, 0);
    const std::string a = bytes_of(unseen / (shot + ".png")), b = bytes_of(drawn / (shot + ".png"));
    ASSERT_FALSE(a.empty()) << shot;
    EXPECT_TRUE(a == b) << shot << " differs between the unseen run and the drawn one";
  }
}

}  // namespace
