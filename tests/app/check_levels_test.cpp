// `mergefight --check-levels FILE`: a levels file of one's own, played by the three bots.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/mergefight_run.h"

namespace mf {
namespace {

// Runs the real binary on a levels file written to a fresh folder and reads its exit code and
// printed text. check_levels() writes the file and runs the command, and line_of_level() cuts one
// level's row out of the text for the tests to search. The tests expect code 1 when a wall is
// flagged and 2 when the file is missing or cannot be accepted. The code stays -1 if the command
// could not be started.
struct Output {
  int exit_code = -1;
  std::string text;  // stdout and stderr together
};

Output check_levels(const std::string& levels, const std::string& args = "--runs 2") {
  auto dir = test::fresh_folder("check-levels");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the command reads it.
  std::ofstream(dir / "levels.toml") << levels;
  std::string command = std::string(MF_BINARY) + " --check-levels " + (dir / "levels.toml").string() + " " + args +
                        " 2>&1";
  Output out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) out.text += buffer;
  int status = ::pclose(pipe);
  // pclose() returns a wait status, not the exit code, and the code can be read from it only after
  // a normal exit.
  out.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

std::string line_of_level(const std::string& text, int level) {
  // Rows begin with the number padded to five places: "    7 " or "   10 ". The newline and the
  // padding keep 7 from matching 17. The padding covers one and two digits only.
  std::string key = "\n" + std::string(level < 10 ? "    " : "   ") + std::to_string(level) + " ";
  auto at = text.find(key);
  // A missing row gives an empty string, so a check that expects some text in it fails.
  if (at == std::string::npos) return {};
  // The row starts after the newline at `at`: with newlines at 20 and 50 it is 29 characters from
  // 21. If no newline follows, the huge length is cut to the end of the text.
  return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

TEST(CheckLevels, FlagsAWallAfterFreeWins) {
  std::string levels;
  // Six levels of a single monster, then a seventh with eight of kind 10, so the wall has to be
  // reported at level 7 and not at 6.
  for (int i = 0; i < 6; ++i) levels += "[[level]]\nmonsters = [1]\n";
  levels += "[[level]]\nmonsters = [10, 10, 10, 10, 10, 10, 10, 10]\nwarriors = [9, 9, 9]\n";
  Output out = check_levels(levels);
  EXPECT_EQ(out.exit_code, 1) << out.text;
  std::string sixth = line_of_level(out.text, 6), seventh = line_of_level(out.text, 7);
  EXPECT_NE(sixth.find("free(merge)"), std::string::npos) << sixth;
  EXPECT_EQ(sixth.find("wall"), std::string::npos) << sixth;
  for (const char* policy : {"fill", "merge", "save"})
    EXPECT_NE(seventh.find(std::string("wall(") + policy + ")"), std::string::npos) << seventh;
  EXPECT_NE(seventh.find("0%"), std::string::npos) << seventh;
  // Nobody gets past the wall: the replayed levels after it show no rate.
  std::string eighth = line_of_level(out.text, 8);
  EXPECT_NE(eighth.find(" -"), std::string::npos) << eighth;
  EXPECT_EQ(eighth.find('%'), std::string::npos) << eighth;
}

// Boss levels are told apart: the tenth and the twentieth, the twentieth a replayed layout.
TEST(CheckLevels, MarksTheBossLevels) {
  std::string levels;
  // The file has twelve levels but rows up to 21 are read below, so the later ones come from
  // replayed layouts.
  for (int i = 0; i < 12; ++i) levels += "[[level]]\nmonsters = [1]\n";
  Output out = check_levels(levels, "--runs 1");
  // The neighbours on both sides of 10 and 20 are checked, so a mark that is off by one shows up.
  for (int level : {1, 9, 11, 19, 21}) EXPECT_EQ(line_of_level(out.text, level).find("boss"), std::string::npos) << level;
  for (int level : {10, 20}) EXPECT_NE(line_of_level(out.text, level).find(" boss"), std::string::npos) << out.text;
}

struct BadLevels {
  const char* name;
  std::string text;
  std::string where;  // ":line:column:"
  std::string what;
};

class CheckLevelsBad : public testing::TestWithParam<BadLevels> {};

TEST_P(CheckLevelsBad, NamesFileLineAndColumn) {
  const BadLevels& c = GetParam();
  Output out = check_levels(c.text);
  EXPECT_EQ(out.exit_code, 2) << out.text;
  // `where` is joined straight to the file name, so it must begin with a colon; a lone ":" leaves
  // the position open.
  EXPECT_NE(out.text.find("levels.toml" + c.where), std::string::npos) << out.text;
  EXPECT_NE(out.text.find(c.what), std::string::npos) << out.text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckLevelsBad,
    testing::Values(BadLevels{"KindOutOfRange", "[[level]]\nmonsters = [1]\n\n[[level]]\nmonsters = [2, 11]\n", ":5:16:",
                              "out of range"},
                    BadLevels{"NotToml", "[[level]]\nmonsters = [1,\n", ":", "levels.toml"},
                    BadLevels{"EmptyLevel", "[[level]]\nmonsters = [1]\n[[level]]\nwarriors = []\n", ":3:1:",
                              "no enemy unit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckLevels, AMissingFileIsNamed) {
  // check_levels() always writes a file first, so this test builds its own command.
  std::string command = std::string(MF_BINARY) + " --check-levels /nonexistent/levels.toml 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
  int status = ::pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(text.find("/nonexistent/levels.toml"), std::string::npos) << text;
}

}  // namespace
}  // namespace mf
