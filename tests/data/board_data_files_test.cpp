// The units and levels files: the shipped ones load, and bad ones fail with a message that names
// the file, the line and column, and what is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/data_dir.h"
#include "data/levels_data.h"
#include "data/units_data.h"
#include "platform/automation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "scenes/game/game_scene.h"
#include "scenes/scenes.h"

namespace mf {
namespace {

// Feeds small TOML texts to load_units and load_levels through real files and checks the error
// text that comes back; the shipped files are checked for how their values rise instead. TempFile
// owns one such file and deletes it when destroyed, so it must outlive the load. all_units_but
// supplies a full units text from which a case can drop or add one thing. The last tests change
// the data folder for the whole process, so each sets it back before it ends.
class TempFile {
 public:
  explicit TempFile(const std::string& text) {
    // The process id keeps test programs running side by side apart, and the counter keeps files
    // within one process apart.
    path_ = std::filesystem::temp_directory_path() /
            ("mf_data_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++) + ".toml");
    // The unnamed stream closes at the end of this statement, so the text is on disk before a
    // loader opens the path.
    std::ofstream(path_) << text;
  }
  ~TempFile() { std::filesystem::remove(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

// Kind k gets damage 10k and health 100k, so monster 3 has 30 and 300. Passing 0 skips nothing,
// since kinds start at 1. `extra` goes after the last warrior table, so it must open its own table
// or its fields would join warrior 9.
std::string all_units_but(int skipped_monster, const std::string& extra = "") {
  std::string text;
  for (int k = 1; k <= 10; ++k)
    if (k != skipped_monster)
      text += "[[monster]]\nkind = " + std::to_string(k) + "\ndamage = " + std::to_string(k * 10) + "\nhealth = " +
              std::to_string(k * 100) + "\ntime_between_hit = 1.0\nhit_coin = 5\nspeed = 3\n\n";
  for (int k = 1; k <= 9; ++k)
    text += "[[warrior]]\nkind = " + std::to_string(k) + "\ndamage = 6\nhealth = 60\nhit_coin = 3\nhit_seconds = 1\n\n";
  return text + extra;
}

TEST(BoardDataFiles, ShippedUnitsHaveEveryKindWithDistinctRisingValues) {
  auto units = load_units(data_dir() / "units.toml");
  ASSERT_TRUE(units.ok()) << units.error();
  // Starts at 2 because each kind is compared with the one below it; strictly greater also rules
  // out equal values.
  for (int k = 2; k <= kMonsterKinds; ++k) {
    EXPECT_GT(units->monster(k).health, units->monster(k - 1).health) << "monster kind " << k;
    EXPECT_GT(units->monster(k).damage, units->monster(k - 1).damage) << "monster kind " << k;
  }
  for (int k = 2; k <= kWarriorKinds; ++k) {
    EXPECT_GT(units->warrior(k).health, units->warrior(k - 1).health) << "warrior kind " << k;
    EXPECT_GT(units->warrior(k).damage, units->warrior(k - 1).damage) << "warrior kind " << k;
  }
}

TEST(BoardDataFiles, ShippedLevelsStartWithOneKindOneMonsterAndGrow) {
  auto levels = load_levels(data_dir() / "levels.toml");
  ASSERT_TRUE(levels.ok()) << levels.error();
  ASSERT_GE(levels->size(), 30u);
  EXPECT_EQ(levels->front().monsters, std::vector<int>{1});
  EXPECT_TRUE(levels->front().warriors.empty());
  auto units = load_units(data_dir() / "units.toml");
  ASSERT_TRUE(units.ok());
  // Total health of the layout, a rough measure. A level after a harder one may be a little
  // easier, but every stretch of five levels rises above the stretch before.
  auto health = [&](const LevelLayout& l) {
    // Adds up the health from the units table only; a level's boss_health is not counted.
    long long h = 0;
    for (int k : l.monsters) h += units->monster(k).health;
    for (int k : l.warriors) h += units->warrior(k).health;
    return h;
  };
  long long stretch_before = 0;
  // Only full stretches count: with 32 levels the last one starts at index 25, and levels 31 and
  // 32 are not compared.
  for (std::size_t from = 0; from + 5 <= levels->size(); from += 5) {
    long long stretch = 0;
    // A stretch is worth its hardest level, not its sum, so an easy level inside it does no harm.
    for (std::size_t i = from; i < from + 5; ++i) stretch = std::max(stretch, health(levels.value()[i]));
    EXPECT_GT(stretch, stretch_before) << "levels " << from + 1 << " to " << from + 5;
    stretch_before = stretch;
  }
}

// One broken file and the message it must give. `name` becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct BadFile {
  const char* name;
  bool units;  // which loader
  std::string text;
  std::string where;  // ":line:column:" expected in the message ("" = file-level message)
  std::string what;   // expected part of the message
};

class BoardDataFilesBad : public testing::TestWithParam<BadFile> {};

TEST_P(BoardDataFilesBad, NamesFileLineColumnAndProblem) {
  const BadFile& c = GetParam();
  TempFile file(c.text);
  // The loader's result is a temporary, so its error is copied into a string that lives on for the
  // checks.
  std::string error = c.units ? load_units(file.path()).error() : load_levels(file.path()).error();
  ASSERT_FALSE(error.empty());
  // rfind from position 0 can match only at the start, so the message must begin with the path.
  EXPECT_EQ(error.rfind(file.path().string(), 0), 0u) << error;
  EXPECT_NE(error.find(c.where), std::string::npos) << error;
  EXPECT_NE(error.find(c.what), std::string::npos) << error;
}

// Positions count from 1 and point at the offending value: in "warriors = [1, 10]" the 10 starts
// at column 16. An unknown field is placed at its key, and a missing field or empty level at its
// table's header line. Several texts also lack required fields, as Misspelt lacks damage and
// health, yet the named problem must still be reported. 3000000000 does not fit a 32-bit int, so
// the range check has to see the value before it is narrowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardDataFilesBad,
    testing::Values(
        BadFile{"NotToml", true, "[[monster]\nkind = 1\n", ":1:", "not valid TOML"},
        BadFile{"MissingKind", true, all_units_but(7), "", "monster kind 7 is missing"},
        BadFile{"MissingFamily", true, all_units_but(0).substr(0, all_units_but(0).find("[[warrior]]")), "",
                "no [[warrior]] tables"},
        BadFile{"KindTwice", true, all_units_but(0, "[[monster]]\nkind = 3\n"), ":", "monster kind 3 is listed twice"},
        BadFile{"KindOutOfRange", true, "[[monster]]\nkind = 11\n", ":2:8:", "'kind' is 11, expected 1 to 10"},
        BadFile{"WrongType", true, "[[monster]]\nkind = 1\ndamage = \"ten\"\n", ":3:10:", "'damage' must be a whole number"},
        BadFile{"MissingField", true, "[[warrior]]\nkind = 1\ndamage = 1\nhealth = 5\nhit_coin = 1\n", ":1:",
                "missing field 'hit_seconds'"},
        BadFile{"Misspelt", true, "[[monster]]\nkind = 1\ndamag = 3\n", ":3:1:", "unknown field 'damag'"},
        BadFile{"HealthPastTheLimit", true, "[[monster]]\nkind = 1\ndamage = 1\nhealth = 3000000000\n", ":4:10:",
                "'health' is 3000000000, expected 1 to 100000000"},
        BadFile{"ZeroHealth", true, "[[monster]]\nkind = 1\ndamage = 1\nhealth = 0\n", ":4:10:", "'health' is 0"},
        BadFile{"NoLevels", false, "# nothing\n", "", "no [[level]] tables"},
        BadFile{"EmptyLevel", false, "[[level]]\nmonsters = [1]\n[[level]]\nwarriors = []\n", ":3:", "level 2 has no enemy unit"},
        BadFile{"LevelKindOutOfRange", false, "[[level]]\nwarriors = [1, 10]\n", ":2:16:",
                "unit kind 10 in 'warriors' is out of range, expected 1 to 9"},
        BadFile{"RankTooBig", false, "[[level]]\nmonsters = [1,1,1,1,1,1,1,1,1]\n", ":2:12:", "at most 8"},
        BadFile{"RankNotList", false, "[[level]]\nmonsters = 3\n", ":2:12:", "must be a list"},
        BadFile{"BossHealthOutOfRange", false, "[[level]]\nmonsters = [1]\nboss_health = 0.1\n", ":3:15:",
                "'boss_health' is 0.1, expected 0.5 to 20"},
        BadFile{"EscortNotWhole", false, "[[level]]\nmonsters = [1]\nescort_dropped = 1.5\n", ":3:18:",
                "'escort_dropped' must be a whole number"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST(BoardDataFiles, MissingFileSaysSo) {
  auto units = load_units("/nonexistent/units.toml");
  EXPECT_NE(units.error().find("/nonexistent/units.toml: cannot open"), std::string::npos) << units.error();
}

// The game still opens on a bad file, and says where the problem is.
TEST(BoardDataFiles, ABadFileIsReportedWhenTheGameSceneOpens) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("mf_data_dir_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The units file is a good copy, so the levels file is the only one at fault. Overwriting copes
  // with a folder left by an earlier run.
  std::filesystem::copy_file(data_dir() / "units.toml", folder / "units.toml",
                             std::filesystem::copy_options::overwrite_existing);
  std::ofstream(folder / "levels.toml") << "[[level]]\nmonsters = [1, 11]\n";
  // Must come before the scene loads, as the folder decides which levels file the game reads.
  set_data_dir(folder);
  {
    Engine engine;
    // Capturing starts before the scene loads, or the report would be missed.
    Debug::Capture log;
    scenes::register_all_scenes();
    engine.load_scene_now(kGameSceneIndex);
    engine.run_frames(2);
    std::string expected = "error: " + (folder / "levels.toml").string() +
                           ":2:16: unit kind 11 in 'monsters' is out of range, expected 1 to 10";
    EXPECT_TRUE(log.contains(expected)) << expected;
    EXPECT_EQ(Automation::dump()["cells"].size(), 15u) << "the board opens all the same";
  }
  // Runs after the engine's scope has closed. Without the reset, later tests in this process would
  // look for their data in the folder removed next.
  set_data_dir({});
  std::filesystem::remove_all(folder);
}

TEST(BoardDataFiles, DataDirOverrideWinsOverEnvironmentAndDefault) {
  // Taken before the override, so the last check can show that clearing it brings back the same
  // folder.
  std::filesystem::path built_in = data_dir();
  // The test does not create this folder; the override must come back exactly as given.
  set_data_dir("/tmp/somewhere");
  EXPECT_EQ(data_dir(), "/tmp/somewhere");
  set_data_dir({});
  EXPECT_EQ(data_dir(), built_in);
}

}  // namespace
}  // namespace mf
