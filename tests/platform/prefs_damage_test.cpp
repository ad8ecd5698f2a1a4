// A store file that is not a database, or is damaged, is moved aside and a fresh store starts.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>
#include <regex>
#include <set>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "tests/platform/prefs_support.h"

namespace mf::test {
namespace {

// Damages a store file, opens a Prefs on its folder, and checks that the file was renamed with its
// bytes intact while an empty, writable store took its place. Each entry of kDamages pairs a test
// name with a function that leaves a bad prefs.sqlite behind, and the parameterized test runs once
// per entry. The order matters: damage the file, read its bytes, start capturing the log, then
// open, because opening is what moves the file. Separate tests cover the log beside a damaged
// store, damage that happens repeatedly, and a zero-length file, which counts as a new store.
std::string random_bytes(std::size_t count, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(count, '\0');
  // Each draw gives 32 bits and the cast keeps the low 8. The standard fixes mt19937's sequence,
  // so a seed yields the same bytes on every run.
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// A store holding enough keys to span many pages, closed cleanly (everything in the main file).
void make_store(const fs::path& folder, int keys) {
  Prefs prefs(folder);
  // Declared after prefs, so it is destroyed first: all keys land in one commit, and only then
  // does the store close.
  auto tx = prefs.transaction();
  for (int n = 0; n < keys; ++n) prefs.set_int("some_rather_long_key_name_" + std::to_string(n), n);
}

void overwrite(const fs::path& file, std::size_t offset, const std::string& bytes) {
  // Opening for both input and output keeps the existing contents; output alone would truncate the
  // file.
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void exec_sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

bool is_part(const fs::path& p) {
  std::string name = p.filename().string();
  return name.ends_with("-wal") || name.ends_with("-shm");
}

std::vector<fs::path> broken_copies(const fs::path& folder) {
  std::vector<fs::path> main;
  for (auto& p : files_starting_with(folder, "prefs.sqlite.broken-"))
    if (!is_part(p)) main.push_back(p);
  return main;
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path& folder, const fs::path& file)> damage;
};

const DamageCase kDamages[] = {
    {"TextFile", [](const fs::path&, const fs::path& file) {
       write_file(file, "coin=5000\nlevel=12\nThis is a note, not a database.\n");
     }},
    {"RandomBytes", [](const fs::path&, const fs::path& file) {
       write_file(file, random_bytes(12 * 1024, 7));
     }},
    {"HeaderOverwritten", [](const fs::path& folder, const fs::path& file) {
       make_store(folder, 50);
       // SQLite's file header is exactly the first 100 bytes, so the page data behind it stays
       // intact.
       overwrite(file, 0, random_bytes(100, 8));
     }},
    {"TruncatedToHalf", [](const fs::path& folder, const fs::path& file) {
       make_store(folder, 3000);
       // The header survives here, but it describes more pages than the file still holds.
       fs::resize_file(file, fs::file_size(file) / 2);
     }},
    {"PagesOverwrittenWithGarbage", [](const fs::path& folder, const fs::path& file) {
       make_store(folder, 3000);
       // Covers bytes 12288 to 20479, which are pages 4 and 5 when pages are 4096 bytes. The
       // header and the schema on page 1 still read correctly.
       overwrite(file, 4096 * 3, random_bytes(4096 * 2, 9));
     }},
    {"ADatabaseOfSomethingElse", [](const fs::path&, const fs::path& file) {
       // A valid database whose table has the right name but other columns, so checking that the
       // table exists is not enough.
       exec_sql(file, "CREATE TABLE prefs (name TEXT, amount REAL); INSERT INTO prefs VALUES ('x', 1.5);");
     }},
    {"ADatabaseWithoutAPrefsTable", [](const fs::path&, const fs::path& file) {
       exec_sql(file, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 7);");
     }},
};

class PrefsDamage : public ::testing::TestWithParam<DamageCase> {
 protected:
  Engine log_host_;  // Debug::Capture needs an engine
  TempFolder folder_;
  fs::path file_ = folder_ / "prefs.sqlite";
};

INSTANTIATE_TEST_SUITE_P(, PrefsDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PrefsDamage, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().damage(folder_.path(), file_);
  // Must be read before the store opens, since afterwards this path holds the fresh store.
  const std::string damaged = read_file(file_);

  Debug::Capture log;
  Prefs prefs(folder_.path());

  auto copies = broken_copies(folder_.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(std::regex_match(copies[0].filename().string(),
                               std::regex(R"(prefs\.sqlite\.broken-\d{8}T\d{6}Z)")))
      << copies[0];
  EXPECT_EQ(read_file(copies[0]), damaged) << "the damaged file must be kept as it was";

  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0];
  EXPECT_EQ(line.rfind("error: ", 0), 0u) << line;
  EXPECT_NE(line.find(file_.string()), std::string::npos) << line;
  EXPECT_NE(line.find(copies[0].string()), std::string::npos) << line;

  EXPECT_TRUE(prefs.writable());
  EXPECT_TRUE(prefs.all().empty());
  prefs.set_int("coin", 12);
  // Opening again must find the new store sound: the value is there and no second copy appears.
  Prefs reopened(folder_.path());
  EXPECT_EQ(reopened.get_int("coin"), 12);
  EXPECT_EQ(broken_copies(folder_.path()).size(), 1u);
}

TEST(PrefsDamageFiles, TheLogBesideADamagedFileMovesWithIt) {
  Engine log_host;
  TempFolder source, folder;
  fs::path file = folder / "prefs.sqlite";
  {
    // Copies taken while the store is open: a main file and a log with unfolded writes.
    Prefs prefs(source.path());
    prefs.set_int("coin", 1);
    prefs.checkpoint();
    prefs.set_int("coin", 2);
    // Both files are copied before the store closes, because the last SQLite connection to close
    // normally folds the log in and deletes it. The main file holds coin = 1 and only the log
    // holds 2.
    fs::copy_file(source / "prefs.sqlite", file);
    fs::copy_file(source / "prefs.sqlite-wal", folder / "prefs.sqlite-wal");
  }
  overwrite(file, 0, random_bytes(100, 10));
  const std::string wal = read_file(folder / "prefs.sqlite-wal");

  Debug::Capture log;
  Prefs prefs(folder.path());
  auto copies = broken_copies(folder.path());
  ASSERT_EQ(copies.size(), 1u);
  fs::path moved_wal = copies[0];
  moved_wal += "-wal";
  EXPECT_EQ(read_file(moved_wal), wal);
  // Had the old log stayed, its pages would have been replayed into the fresh store.
  EXPECT_TRUE(prefs.all().empty());
  EXPECT_EQ(prefs.get_int("coin"), 0);
}

TEST(PrefsDamageFiles, RepeatedDamageKeepsEveryCopy) {
  TempFolder folder;
  fs::path file = folder / "prefs.sqlite";
  for (int n = 0; n < 3; ++n) {
    write_file(file, "garbage " + std::to_string(n));
    // The store closes at the end of each pass, so the next write_file replaces a file nobody has
    // open.
    Prefs prefs(folder.path());
  }
  auto copies = broken_copies(folder.path());
  // The time in a copy's name has a resolution of one second and these openings can share a
  // second, so a name already taken must not be overwritten.
  ASSERT_EQ(copies.size(), 3u);
  std::set<std::string> contents;
  for (auto& c : copies) contents.insert(read_file(c));
  EXPECT_EQ(contents, (std::set<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
}

TEST(PrefsDamageFiles, AnEmptyFileIsAnEmptyStoreNotDamage) {
  Engine log_host;
  TempFolder folder;
  write_file(folder / "prefs.sqlite", "");
  Debug::Capture log;
  Prefs prefs(folder.path());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(broken_copies(folder.path()).empty());
  prefs.set_int("coin", 3);
  EXPECT_EQ(prefs.get_int("coin"), 3);
}

}  // namespace
}  // namespace mf::test
