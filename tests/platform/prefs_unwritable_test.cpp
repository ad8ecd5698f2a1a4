// A store that cannot be written: a clear error naming the path and the cause, never a crash.
// A file that can be read is played from a copy in memory; when no file can be used at all,
// the run keeps its progress in memory from an empty store; writes that fail later (a full
// disk) are dropped with one line.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "tests/platform/prefs_support.h"

namespace mf::test {
namespace {

int error_lines(const Debug::Capture& log) {
  int n = 0;
  for (auto& line : log.lines()) n += line.rfind("error: ", 0) == 0;
  return n;
}

bool mentions(const Debug::Capture& log, const std::string& text) {
  for (auto& line : log.lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// A file that cannot be written, played from a copy in memory: the session's writes, deletes
// and transactions read back, and a second store on the folder still finds the file as it was.
void expect_played_from_copy(Prefs& prefs, const fs::path& folder, const Debug::Capture& log) {
  EXPECT_TRUE(prefs.opening().read_only);
  EXPECT_FALSE(prefs.opening().in_memory);
  EXPECT_FALSE(prefs.persistent());
  EXPECT_TRUE(prefs.writable());
  for (int n = 0; n <= 450; n += 50) prefs.set_int("coin", n);
  prefs.delete_key("sound");
  {
    auto tx = prefs.transaction();
    for (int n = 0; n < 15; ++n) prefs.set_int("monster_type" + std::to_string(n), n == 2);
  }
  {
    auto tx = prefs.transaction();
    prefs.set_int("level_general", 9);
    tx.rollback();
  }
  // What a scene load does to the store.
  prefs.checkpoint();
  prefs.back_up();
  EXPECT_EQ(prefs.get_int("coin"), 450);
  EXPECT_FALSE(prefs.has_key("sound"));
  EXPECT_EQ(prefs.get_int("level_general"), 3);
  EXPECT_EQ(prefs.get_int("monster_type2"), 1);
  EXPECT_EQ(prefs.all().size(), 17u);
  EXPECT_EQ(error_lines(log), 1) << "nothing more to say after opening";

  Prefs second(folder);
  EXPECT_EQ(second.all(), (std::vector<std::pair<std::string, int>>{
                              {"coin", 120}, {"level_general", 3}, {"sound", 1}}));
}

// No file could be used: writes and transactions work for this run, in memory, and nothing
// appears on disk.
void expect_kept_in_memory(Prefs& prefs, const fs::path& root) {
  EXPECT_TRUE(prefs.opening().in_memory);
  EXPECT_FALSE(prefs.persistent());
  EXPECT_TRUE(prefs.writable());
  prefs.set_int("coin_monster", 4);
  {
    auto tx = prefs.transaction();
    for (int n = 0; n < 15; ++n) prefs.set_int("monster_type" + std::to_string(n), n == 2);
  }
  EXPECT_EQ(prefs.get_int("coin_monster"), 4);
  EXPECT_EQ(prefs.get_int("monster_type2"), 1);
  EXPECT_EQ(prefs.all().size(), 16u);
  for (auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      EXPECT_EQ(entry.path().filename().string().rfind("prefs.sqlite", 0), std::string::npos)
          << "nothing written: " << entry.path();
    }
  }
}

// ---- in this process: something in the way

struct InTheWay {
  const char* name;
  std::function<fs::path(const fs::path& root)> arrange;  // returns the data folder
  fs::path blocked;                                       // relative to the root, for the message
};

const InTheWay kInTheWay[] = {
    {"AFileWhereTheFolderShouldBe",
     [](const fs::path& root) {
       write_file(root / "data", "a file");
       return root / "data";
     },
     "data"},
    {"AFileWhereAParentFolderShouldBe",
     [](const fs::path& root) {
       write_file(root / "data", "a file");
       return root / "data" / "inner";
     },
     "data"},
    {"AFolderWhereTheStoreFileShouldBe",
     [](const fs::path& root) {
       fs::create_directories(root / "data" / "prefs.sqlite");
       return root / "data";
     },
     "data/prefs.sqlite"},
};

class PrefsUnwritable : public ::testing::TestWithParam<InTheWay> {
 protected:
  Engine log_host_;  // Debug::Capture needs an engine
  TempFolder root_;
};

INSTANTIATE_TEST_SUITE_P(, PrefsUnwritable, ::testing::ValuesIn(kInTheWay),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PrefsUnwritable, ReportsThePathAndKeepsProgressInMemory) {
  fs::path folder = GetParam().arrange(root_.path());
  Debug::Capture log;
  Prefs prefs(folder);
  EXPECT_EQ(error_lines(log), 1);
  EXPECT_TRUE(mentions(log, (root_.path() / GetParam().blocked).string())) << log.lines()[0];
  EXPECT_NE(prefs.last_error().find((root_.path() / GetParam().blocked).string()), std::string::npos)
      << prefs.last_error();
  EXPECT_NE(prefs.opening().cause.find((root_.path() / GetParam().blocked).string()), std::string::npos);
  EXPECT_EQ(prefs.get_int("coin", 4), 4);
  EXPECT_FALSE(prefs.has_key("coin"));
  expect_kept_in_memory(prefs, root_.path());
  EXPECT_EQ(error_lines(log), 1) << "said once";
  // Nothing was moved aside: the obstacle is not a damaged store.
  for (auto& entry : fs::recursive_directory_iterator(root_.path()))
    EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
}

// ---- in a child process: permissions (as an unprivileged user) and a file size limit

const bool kReadOnlyStore = register_child_scenario("read_only_store", [](const ChildContext& c) {
  become_unprivileged();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  fs::path file = c.folder / "prefs.sqlite";
  ASSERT_NE(access(c.option("MF_PREFS_READ_ONLY").c_str(), W_OK), 0) << "still writable";
  Engine log_host;
  Debug::Capture log;
  Prefs prefs(c.folder);
  EXPECT_EQ(error_lines(log), 1);
  EXPECT_TRUE(mentions(log, file.string()));
  EXPECT_NE(prefs.last_error().find(file.string()), std::string::npos) << prefs.last_error();
  EXPECT_NE(prefs.last_error().find(c.option("MF_PREFS_CAUSE")), std::string::npos) << prefs.last_error();
  EXPECT_EQ(prefs.get_int("coin"), 120);
  EXPECT_EQ(prefs.get_int("level_general"), 3);
  EXPECT_TRUE(prefs.has_key("sound"));
  expect_played_from_copy(prefs, c.folder, log);
});

const bool kReadOnlyEmpty = register_child_scenario("read_only_empty", [](const ChildContext& c) {
  become_unprivileged();
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  ASSERT_NE(access(c.folder.c_str(), W_OK), 0) << "still writable";
  Engine log_host;
  Debug::Capture log;
  Prefs prefs(c.folder);
  EXPECT_EQ(error_lines(log), 1);
  EXPECT_TRUE(mentions(log, (c.folder / "prefs.sqlite").string()));
  EXPECT_NE(prefs.last_error().find("the folder " + c.folder.string() + " is read-only"), std::string::npos)
      << prefs.last_error();
  EXPECT_EQ(prefs.get_int("coin", 4), 4);
  EXPECT_TRUE(prefs.all().empty());
  expect_kept_in_memory(prefs, c.folder);
});

class PrefsReadOnly : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(store_);
  }
  void seed_store() {
    Prefs prefs(store_);
    prefs.set_int("coin", 120);
    prefs.set_int("level_general", 3);
    prefs.set_int("sound", 1);
  }
  // `cause`: what the child's store must give as the reason it cannot write.
  void run(const std::string& scenario, const fs::path& read_only, const std::string& cause = "") {
    hand_to_nobody(store_);
    make_read_only(read_only);
    ChildProcess child(scenario, store_, root_ / "child-output.txt",
                       {"MF_PREFS_READ_ONLY=" + read_only.string(), "MF_PREFS_CAUSE=" + cause});
    EXPECT_EQ(child.wait(), 0) << child.output();
    fs::permissions(read_only, fs::perms::owner_write, fs::perm_options::add);
  }
  void expect_store_unchanged() {
    Prefs prefs(store_);
    EXPECT_EQ(prefs.all(), (std::vector<std::pair<std::string, int>>{
                               {"coin", 120}, {"level_general", 3}, {"sound", 1}}));
    EXPECT_TRUE(files_starting_with(store_, "prefs.sqlite.broken").empty());
  }
  TempFolder root_;
  fs::path store_ = root_ / "store";
};

TEST_F(PrefsReadOnly, FolderWithAStorePlaysFromACopyAndLeavesTheFile) {
  seed_store();
  const std::string bytes = read_file(store_ / "prefs.sqlite");
  run("read_only_store", store_, "the folder " + store_.string() + " is read-only");
  EXPECT_EQ(read_file(store_ / "prefs.sqlite"), bytes);
  expect_store_unchanged();
}

TEST_F(PrefsReadOnly, FileInAWritableFolderPlaysFromACopyAndLeavesTheFile) {
  seed_store();
  const std::string bytes = read_file(store_ / "prefs.sqlite");
  run("read_only_store", store_ / "prefs.sqlite", "the file is read-only");
  EXPECT_EQ(read_file(store_ / "prefs.sqlite"), bytes);
  expect_store_unchanged();
}

TEST_F(PrefsReadOnly, FolderWithoutAStoreKeepsProgressInMemory) {
  run("read_only_empty", store_);
  EXPECT_FALSE(fs::exists(store_ / "prefs.sqlite"));
}

// A write that the system refuses part-way (here: a file size limit, as a full disk does).
const bool kSizeLimit = register_child_scenario("file_size_limit", [](const ChildContext& c) {
  std::signal(SIGXFSZ, SIG_IGN);
  Engine log_host;
  Prefs prefs(c.folder);
  prefs.set_int("before", 1);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit tight = old;
  tight.rlim_cur = 256 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);

  Debug::Capture log;
  for (int n = 0; n < 200; ++n) prefs.set_int("k" + std::to_string(n), n);
  EXPECT_FALSE(prefs.writable());
  EXPECT_EQ(error_lines(log), 1) << "one line, however many writes fail";
  EXPECT_TRUE(mentions(log, (c.folder / "prefs.sqlite").string()));
  EXPECT_NE(prefs.last_error().find("prefs.sqlite"), std::string::npos);
  EXPECT_EQ(prefs.get_int("before"), 1);
  {
    auto tx = prefs.transaction();
    for (int n = 0; n < 30; ++n) prefs.set_int("tx" + std::to_string(n), n);
  }
  EXPECT_FALSE(prefs.has_key("tx0"));
  EXPECT_EQ(error_lines(log), 1);

  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
  prefs.set_int("after", 2);
  EXPECT_TRUE(prefs.writable());
  EXPECT_TRUE(mentions(log, "works again"));
  EXPECT_EQ(prefs.get_int("after"), 2);
});

TEST(PrefsFullDisk, FailingWritesAreReportedOnceAndTheStoreRecovers) {
  TempFolder root;
  fs::path store = root / "store";
  {
    ChildProcess child("file_size_limit", store, root / "child-output.txt");
    EXPECT_EQ(child.wait(), 0) << child.output();
  }
  Prefs prefs(store);
  EXPECT_EQ(prefs.get_int("before"), 1);
  EXPECT_EQ(prefs.get_int("after"), 2);
  for (int n = 0; n < 30; ++n) EXPECT_FALSE(prefs.has_key("tx" + std::to_string(n)));
  EXPECT_TRUE(files_starting_with(store, "prefs.sqlite.broken").empty());
}

}  // namespace
}  // namespace mf::test
