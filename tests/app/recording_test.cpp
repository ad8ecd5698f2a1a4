// Recording a run and playing it again: the replay, on a store of its own, ends with the dump the
// recorded run ended with; a recording that no longer matches the game says where it parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/mergefight_run.h"

namespace {

using mf::test::fresh_folder;
using mf::test::run_mergefight;

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Coins from the developer key, two monsters bought and merged, the new-kind panel closed, a fight.
const char* kBuyMergeFight =
    "step 30\nkey u\nstep 10\n"
    "click btn_monster_\nstep 5\nclick btn_monster_\nstep 5\n"
    "drag 0 1\nstep 5\nclick btn_close_new_character_monster_panel\nstep 5\n"
    "dump\n"
    "click btn_fight\nwait 30\ndump\nquit\n";

class Recording : public testing::Test {
 protected:
  std::filesystem::path dir = fresh_folder("recording");
  std::filesystem::path file = dir / "run.rec";
};

TEST_F(Recording, AReplayOfABuyMergeFightRunEndsWithTheRecordedDump) {
  auto recorded = run_mergefight("--scene 1 --seed 5 --clock 1800000000 --record " + file.string(), kBuyMergeFight);
  ASSERT_EQ(recorded.exit_code, 0);
  auto dumps = recorded.dumps();
  ASSERT_EQ(dumps.size(), 2u);
  // The run did what it says: the merge made a kind-2 monster, and the fight ended.
  bool merged = false;
  for (auto& c : dumps[0]["cells"]) merged |= c["monster"] == 2;
  ASSERT_TRUE(merged) << dumps[0].dump();
  std::string shown = dumps[1]["visible"].dump();
  ASSERT_TRUE(shown.find("winpanel") != std::string::npos || shown.find("lose_panel") != std::string::npos) << shown;

  auto replayed = mf::test::run_binary("--replay " + file.string());
  ASSERT_EQ(replayed.exit_code, 0);
  mf::test::BinaryRun parsed;
  for (auto& l : replayed.lines) parsed.lines.push_back(nlohmann::json::parse(l, nullptr, false));
  EXPECT_TRUE(parsed.errors().empty()) << parsed.errors().front();
  EXPECT_EQ(parsed.last_dump(), recorded.last_dump());
  // The middle dump comes back where it was, too.
  ASSERT_EQ(parsed.dumps().size(), 2u);
  EXPECT_EQ(parsed.dumps()[0], dumps[0]);
}

TEST_F(Recording, AReplayStartsFromTheStoreTheRecordedRunFound) {
  auto data = dir / "data";
  ASSERT_EQ(run_mergefight("--scene 1 --seed 2", "step 10\nkey u\nkey n\nkey n\nstep 5\nquit\n", data).exit_code, 0);
  auto recorded =
      run_mergefight("--scene 1 --seed 3 --record " + file.string(), "step 20\nclick btn_fight\nwait 20\ndump\nquit\n", data);
  ASSERT_EQ(recorded.exit_code, 0);
  EXPECT_NE(read_file(file).find("#! pref level_general 2"), std::string::npos);
  auto replayed = run_mergefight("--replay " + file.string(), "");
  EXPECT_EQ(replayed.exit_code, 0) << (replayed.errors().empty() ? "" : replayed.errors().front());
  EXPECT_EQ(replayed.last_dump(), recorded.last_dump());
  EXPECT_EQ(replayed.last_dump()["coin"].get<int>() > 4000, true);
}

TEST_F(Recording, ARecordingThatNoLongerMatchesNamesTheField) {
  ASSERT_EQ(run_mergefight("--scene 1 --seed 5 --record " + file.string(), "step 20\nclick btn_fight\nwait 25\nquit\n")
                .exit_code,
            0);
  // Without the press on Fight the battle never starts.
  std::string text = read_file(file);
  auto down = text.find("\ndown ");
  auto up_end = text.find('\n', text.find("\nup ", down) + 1);
  ASSERT_NE(down, std::string::npos);
  text.erase(down + 1, up_end - down);
  std::ofstream(file) << text;
  auto replayed = run_mergefight("--replay " + file.string(), "");
  EXPECT_EQ(replayed.exit_code, 1);
  ASSERT_FALSE(replayed.errors().empty());
  EXPECT_NE(replayed.errors().back().find("differs"), std::string::npos) << replayed.errors().back();
}

struct BadRecordingCase {
  const char* name;
  const char* text;
};

class BadRecording : public testing::TestWithParam<BadRecordingCase> {};

TEST_P(BadRecording, IsRefusedAsBadUsage) {
  auto dir = fresh_folder("bad-recording");
  if (GetParam().text) std::ofstream(dir / "r.rec") << GetParam().text;
  EXPECT_EQ(mf::test::run_binary("--replay " + (dir / "r.rec").string()).exit_code, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadRecording,
                         testing::Values(BadRecordingCase{"Missing", nullptr},
                                         BadRecordingCase{"NoSeed", "# a plain script\nstep 3\n"},
                                         BadRecordingCase{"BadSeed", "#! seed seven\n"},
                                         BadRecordingCase{"UnknownLine", "#! seed 1\n#! colour blue\n"},
                                         BadRecordingCase{"BadExpect", "#! seed 1\nstep 1\n#! expect {oops\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// How the frames of a scripted run come out in its recording: one command per frame that took
// input, `input` for several events in one frame, `step N` between.
TEST_F(Recording, WritesEachFrameAsTheCommandThatFeedsIt) {
  auto run = run_mergefight("--scene 9 --seed 1 --record " + file.string(),
                            "step 4\ntap 10 20\nkey space\ninput hold a ; hold b\ninput wheel -1\naxis Horizontal 0.5\n"
                            "step 2\nquit\n");
  ASSERT_EQ(run.exit_code, 0);
  std::string text = read_file(file);
  EXPECT_NE(text.find("\nstep 4\ndown 10 20\nup 10 20\nhold space\nrelease space\ninput hold a ; hold b\n"
                      "input wheel -1\naxis Horizontal 0.5\nstep 2\ndump\n#! expect {"),
            std::string::npos)
      << text;
  // And the recording plays as a plain script too.
  EXPECT_EQ(run_mergefight("--scene 9 --seed 1", text).exit_code, 0);
}

}  // namespace
