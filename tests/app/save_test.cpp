// The save as a player meets it through the binary: a damaged store is said on the terminal, to
// scripts and on screen, the last backup comes back in its place, a store that cannot be kept
// still plays from the first-start defaults, two games never share a folder, and a save moves
// between machines as one JSON file.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/data_lock.h"
#include "tests/platform/prefs_support.h"
#include "tests/support/mergefight_run.h"

namespace mf::test {
namespace {

using nlohmann::json;

// Runs the built game on temporary data folders and checks what it prints, shows and leaves on
// disk when its store is damaged, cannot be opened, is locked, or is moved by export and import.
// Most tests make progress with kDevCoins, change something in the folder, then run the game again
// and read the state back from the JSON lines that the script commands prefs and dump produce. The
// runs on one folder follow one another, because a folder admits one game at a time.
constexpr const char* kDevCoins = "step 2\nkey u\nstep 2\nprefs\n";  // the developer key U: 5000 coins
constexpr const char* kLook = "step 1\ndump\nprefs\n";

// A dump without the list gives JSON null here, which iterates as empty, so the answer is false
// and nothing throws.
bool has(const json& list, const std::string& name) {
  for (const auto& n : list)
    if (n == name) return true;
  return false;
}

// Each prefs line overwrites the one before, so the state at the end of the script wins. With no
// such line the result is null, and calling value() on it throws, which fails the test instead of
// passing on a default.
json last_prefs(const BinaryRun& run) {
  json p;
  for (const auto& j : run.lines)
    if (j.is_object() && j.contains("prefs")) p = j["prefs"];
  return p;
}

// SQLite may keep -wal and -shm files beside a database, and they share the prefix of the copy
// they belong to. Leaving them out makes the count one path per damaged store.
std::vector<fs::path> broken_copies(const fs::path& folder) {
  std::vector<fs::path> out;
  for (auto& p : files_starting_with(folder, "prefs.sqlite.broken-")) {
    std::string name = p.filename().string();
    if (!name.ends_with("-wal") && !name.ends_with("-shm")) out.push_back(p);
  }
  return out;
}

// ---- a damaged store

struct DamageCase {
  const char* name;
  bool good_backup;     // a run before the damage loaded a scene (and so left a backup)
  bool damaged_backup;  // ... and then the backup was damaged too
  int coin;             // what the next run finds
  const char* outcome;  // the end of the player's notice
};

class DamagedSave : public testing::TestWithParam<DamageCase> {};

// Builds the folder in the order the flags tell: a sound run that leaves a backup, damage to that
// backup, then damage to the store itself. The run after that must report the same copy in the
// JSON errors, on stderr and in the notice on screen.
TEST_P(DamagedSave, IsSaidOnceEverywhereAndTheBackupComesBackIfSound) {
  const DamageCase& c = GetParam();
  TempFolder root;
  const fs::path data = root / "data";
  if (c.good_backup) {
    ASSERT_EQ(run_mergefight("--scene 1 --seed 2", kDevCoins, data).exit_code, 0);
    ASSERT_TRUE(fs::exists(data / "prefs.sqlite.bak"));
  }
  if (c.damaged_backup) write_file(data / "prefs.sqlite.bak", std::string(8192, 'x'));
  // In the NoBackup case no game has run yet, so the folder does not exist; in the other cases
  // this changes nothing.
  fs::create_directories(data);
  write_file(data / "prefs.sqlite", "coin=99999\nnot a database at all\n");

  BinaryRun run = run_mergefight("--scene 1 --seed 2", kLook, data);
  EXPECT_EQ(run.exit_code, 0);
  std::vector<fs::path> copies = broken_copies(data);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(read_file(copies[0]), "coin=99999\nnot a database at all\n") << "kept as it was found";

  ASSERT_EQ(run.errors().size(), 1u) << "one error line";
  EXPECT_NE(run.errors()[0].find(copies[0].string()), std::string::npos) << run.errors()[0];
  ASSERT_EQ(run.stderr_lines.size(), 1u) << testing::PrintToString(run.stderr_lines);
  EXPECT_NE(run.stderr_lines[0].find(copies[0].string()), std::string::npos) << run.stderr_lines[0];

  json dump = run.last_dump();
  EXPECT_TRUE(has(dump["visible"], "notice"));
  EXPECT_EQ(dump.value("notice", ""),
            "Your save was damaged; a copy was kept at " + copies[0].string() + ". " + c.outcome);
  json prefs = last_prefs(run);
  // The 99999 in the damaged text must never turn up: the coins are the backup's 5000 or a new
  // game's 0. The default of -1 tells a missing key from a real 0.
  EXPECT_EQ(prefs.value("coin", -1), c.coin);
  EXPECT_EQ(prefs.value("coin_monster", -1), 4) << "a playable game either way";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSave,
    testing::Values(DamageCase{"NoBackup", false, false, 0, "A new game starts."},
                    DamageCase{"SoundBackup", true, false, 5000, "Your progress was restored from the last backup."},
                    DamageCase{"DamagedBackup", true, true, 0, "A new game starts."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveBackup, ASceneLoadCopiesTheLatestState) {
  TempFolder root;
  const fs::path data = root / "data";
  ASSERT_EQ(run_mergefight("--scene 1 --seed 2", kDevCoins, data).exit_code, 0);
  // The copy is a store of its own, with the coins the reload after U saw.
  fs::path copy = root / "copy";
  // copy_file does not create folders, so the target has to exist first. The backup then takes the
  // store's own name, which makes the game open it as its main store.
  fs::create_directories(copy);
  fs::copy_file(data / "prefs.sqlite.bak", copy / "prefs.sqlite");
  BinaryRun run = run_mergefight("--scene 1 --seed 2", kLook, copy);
  EXPECT_TRUE(run.problems().empty()) << testing::PrintToString(run.problems());
  EXPECT_EQ(last_prefs(run).value("coin", -1), 5000);
}

// ---- no store can be opened

TEST(UnkeptSave, PlaysFromTheFirstStartDefaultsAndSaysSoOnce) {
  TempFolder root;
  // A regular file at this path keeps the folder from being created, whatever rights the user
  // running the test has.
  write_file(root / "data", "a file where the save folder should be");
  BinaryRun run = run_mergefight("--scene 1 --seed 2", "step 1\ndump\nprefs\n", root / "data");
  json prefs = last_prefs(run);
  EXPECT_EQ(prefs.value("coin_warrior", -1), 4);
  EXPECT_EQ(prefs.value("monster_type2", -1), 1) << "the first-start board";
  EXPECT_EQ(prefs.value("count_monster", -1), 1);
  EXPECT_EQ(run.errors().size(), 1u) << testing::PrintToString(run.errors());
  EXPECT_EQ(run.stderr_lines.size(), 1u) << testing::PrintToString(run.stderr_lines);
  json dump = run.dumps().at(0);
  EXPECT_TRUE(has(dump["visible"], "notice"));
  EXPECT_NE(dump.value("notice", "").find("cannot be saved"), std::string::npos);
}

// ---- one game per folder

TEST(SaveLock, ASecondGameOnTheFolderSaysSoAndStops) {
  TempFolder root;
  const fs::path data = root / "data";
  {
    // The test process holds the lock itself, so the second game meets a taken folder without a
    // race between two games. The lock ends with this block, which is why the last run below can
    // start.
    auto held = DataFolderLock::acquire(data);
    ASSERT_TRUE(held);
    RawRun second = run_binary("--headless --scene 1 --frames 2", "", data);
    EXPECT_EQ(second.exit_code, 1);
    ASSERT_EQ(second.stderr_lines.size(), 1u);
    EXPECT_NE(second.stderr_lines[0].find("another Merge Fight is running"), std::string::npos);
    // The refusal has to come before the store is opened, since opening it would already leave a
    // file here.
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite")) << "it did not touch the save";
    EXPECT_TRUE(second.lines.empty());
  }
  EXPECT_EQ(run_binary("--headless --scene 1 --frames 2", "", data).exit_code, 0) << "free again";
}

// ---- export and import

TEST(SaveTransfer, AnExportedSaveImportsWholeIntoAnotherFolder) {
  TempFolder root;
  const fs::path home = root / "home", away = root / "away", file = root / "save.json";
  ASSERT_EQ(run_mergefight("--scene 1 --seed 2", kDevCoins, home).exit_code, 0);
  // The other machine has progress of its own, with a key the export does not have.
  ASSERT_EQ(run_mergefight("--scene 1 --seed 3", "step 2\n", away).exit_code, 0);

  RawRun exported = run_binary("--export-save " + file.string(), "", home);
  ASSERT_EQ(exported.exit_code, 0) << testing::PrintToString(exported.stderr_lines);
  RawRun imported = run_binary("--import-save " + file.string(), "", away);
  ASSERT_EQ(imported.exit_code, 0) << testing::PrintToString(imported.stderr_lines);
  EXPECT_EQ(imported.stderr_lines.size(), 1u);

  json at_home = last_prefs(run_mergefight("--scene 9", "prefs\n", home));
  json moved = last_prefs(run_mergefight("--scene 9", "prefs\n", away));
  EXPECT_EQ(moved.value("coin", -1), 5000);
  // Comparing all keys, not just the coins, shows that the import replaces the store: a key that
  // only the other folder had must be gone.
  EXPECT_EQ(moved, at_home);
}

struct BadImport {
  const char* name;
  const char* text;
  // A piece of the single stderr line that the refusal must print.
  const char* says;
};

class SaveImportRefused : public testing::TestWithParam<BadImport> {};

// Takes the whole state through the game before and after the refused import and compares the two.
// Exit code 2 stands for a file that was read but not accepted; a file that cannot be read gives
// 1, as the last test shows.
TEST_P(SaveImportRefused, LeavesTheStoreAsItWas) {
  TempFolder root;
  const fs::path data = root / "data", file = root / "bad.json";
  ASSERT_EQ(run_mergefight("--scene 1 --seed 2", kDevCoins, data).exit_code, 0);
  json before = last_prefs(run_mergefight("--scene 9", "prefs\n", data));
  write_file(file, GetParam().text);
  RawRun run = run_binary("--import-save " + file.string(), "", data);
  EXPECT_EQ(run.exit_code, 2);
  ASSERT_EQ(run.stderr_lines.size(), 1u);
  EXPECT_NE(run.stderr_lines[0].find(GetParam().says), std::string::npos) << run.stderr_lines[0];
  EXPECT_EQ(last_prefs(run_mergefight("--scene 9", "prefs\n", data)), before);
}

// In TooBig, 4294967296 is 2 to the power 32, one more than even an unsigned 32-bit number holds.
// The valid coin value of 1 beside it matters: an import that wrote keys while still checking them
// would leave 1 in place of 5000.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveImportRefused,
    testing::Values(
        BadImport{"NotJson", "{\"game\": \"mergefight\", ", "not valid JSON"},
        BadImport{"AnotherGame", R"({"game": "other", "version": 1, "keys": {}})", "not a save exported by this game"},
        BadImport{"AnotherVersion", R"({"game": "mergefight", "version": 7, "keys": {}})", "another version"},
        BadImport{"NoKeys", R"({"game": "mergefight", "version": 1})", "no \"keys\""},
        BadImport{"TooBig", R"({"game": "mergefight", "version": 1, "keys": {"coin": 1, "level_general": 4294967296}})",
                  "\"level_general\" is not a 32-bit whole number"},
        BadImport{"Fraction", R"({"game": "mergefight", "version": 1, "keys": {"coin": 2.5}})", "\"coin\""},
        BadImport{"Text", R"({"game": "mergefight", "version": 1, "keys": {"coin": "5000"}})", "\"coin\""},
        BadImport{"ExtraField", R"({"game": "mergefight", "version": 1, "keys": {}, "cheat": 1})", "unknown field"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveTransfer, ExportAndImportFailuresAreSaid) {
  TempFolder root;
  RawRun missing = run_binary("--import-save " + (root / "nowhere.json").string(), "", root / "data");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.stderr_lines.size(), 1u);
  // The path exists but is a folder, so this failure differs from the missing file above and needs
  // its own message.
  RawRun folder = run_binary("--import-save " + root.path().string(), "", root / "data");
  EXPECT_EQ(folder.exit_code, 1);
  ASSERT_EQ(folder.stderr_lines.size(), 1u);
  EXPECT_NE(folder.stderr_lines[0].find("not a regular file"), std::string::npos);
  // On Linux /dev/full opens normally and fails writes for lack of space, so the export must
  // notice a failed write, not only a failed open.
  RawRun full = run_binary("--export-save /dev/full", "", root / "data");
  EXPECT_EQ(full.exit_code, 1);
  ASSERT_EQ(full.stderr_lines.size(), 1u);
  EXPECT_NE(full.stderr_lines[0].find("No space left on device"), std::string::npos);
}

}  // namespace
}  // namespace mf::test
