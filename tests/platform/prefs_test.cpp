// The store's meaning: keys and values, persistence, transaction scopes.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "tests/platform/prefs_support.h"

namespace mf::test {
namespace {

using Entries = std::vector<std::pair<std::string, int>>;

// Every case runs on a store in memory and on one in a file.
class PrefsSemantics : public ::testing::TestWithParam<bool> {
 protected:
  // The empty path is what selects a store without a file.
  void SetUp() override {
    if (GetParam()) prefs_ = std::make_unique<Prefs>(folder_.path());
    else prefs_ = std::make_unique<Prefs>(fs::path());
  }
  // Declared before prefs_, so it is destroyed after it: the store closes before its folder is
  // removed.
  TempFolder folder_;
  std::unique_ptr<Prefs> prefs_;
  Prefs& prefs() { return *prefs_; }
};

INSTANTIATE_TEST_SUITE_P(, PrefsSemantics, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST_P(PrefsSemantics, MissingKeyReadsAsTheFallback) {
  EXPECT_EQ(prefs().get_int("coin"), 0);
  EXPECT_EQ(prefs().get_int("coin", 4), 4);
  EXPECT_FALSE(prefs().has_key("coin"));
  EXPECT_TRUE(prefs().all().empty());
  EXPECT_TRUE(prefs().writable());
  EXPECT_EQ(prefs().last_error(), "");
}

TEST_P(PrefsSemantics, StoresEveryIntegerUnchanged) {
  for (int value : {0, 1, -1, 128, -4096, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1}) {
    prefs().set_int("v", value);
    // The fallback 77 is not among the values, so a lost write cannot pass as a correct read.
    EXPECT_EQ(prefs().get_int("v", 77), value);
  }
  // Nine writes to one key leave a single entry with the last value, so set_int replaces and never
  // adds a duplicate.
  EXPECT_EQ(prefs().all(), (Entries{{"v", INT_MIN + 1}}));
}

TEST_P(PrefsSemantics, AKeyHoldingZeroIsPresentAndBeatsTheFallback) {
  // Zero is also what a missing key reads as by default, so only has_key or a nonzero fallback can
  // tell the two apart.
  prefs().set_int("firsttime_genaral", 0);
  EXPECT_TRUE(prefs().has_key("firsttime_genaral"));
  EXPECT_EQ(prefs().get_int("firsttime_genaral", 9), 0);
}

TEST_P(PrefsSemantics, KeysAreExactTextNotSql) {
  // Near twins differ by a trailing space or by case. If keys were trimmed, folded or matched as
  // patterns, two of them would share a row and one would read back the other's number.
  const std::string odd[] = {"monster_type2", "monster_type2 ", "Monster_type2", "",
                             "it's", "x'); DELETE FROM prefs; --", "ключ", "a%_*"};
  // Values start at 1 so that none equals the 0 a missing key returns.
  for (std::size_t i = 0; i < std::size(odd); ++i) prefs().set_int(odd[i], static_cast<int>(i) + 1);
  for (std::size_t i = 0; i < std::size(odd); ++i) {
    EXPECT_TRUE(prefs().has_key(odd[i])) << odd[i];
    EXPECT_EQ(prefs().get_int(odd[i]), static_cast<int>(i) + 1) << odd[i];
  }
  // All eight rows remaining also shows that the key containing DELETE was stored as text and not
  // run.
  EXPECT_EQ(prefs().all().size(), std::size(odd));
  EXPECT_FALSE(prefs().has_key("monster_type"));
}

TEST_P(PrefsSemantics, DeleteKeyRemovesOnlyThatKey) {
  prefs().set_int("monster_type1", 3);
  // The deleted key is a prefix of this one, so a delete that matched by prefix would remove both.
  prefs().set_int("monster_type10", 4);
  prefs().delete_key("monster_type1");
  prefs().delete_key("never_written");
  EXPECT_FALSE(prefs().has_key("monster_type1"));
  EXPECT_EQ(prefs().get_int("monster_type1"), 0);
  EXPECT_EQ(prefs().all(), (Entries{{"monster_type10", 4}}));
  prefs().set_int("monster_type1", 5);
  EXPECT_EQ(prefs().get_int("monster_type1"), 5);
}

TEST_P(PrefsSemantics, DeleteAllEmptiesTheStore) {
  for (int n = 0; n < 15; ++n) prefs().set_int("warrior_type" + std::to_string(n), n);
  prefs().delete_all();
  EXPECT_TRUE(prefs().all().empty());
  EXPECT_FALSE(prefs().has_key("warrior_type3"));
  prefs().set_int("coin", 1);
  EXPECT_EQ(prefs().all(), (Entries{{"coin", 1}}));
}

TEST_P(PrefsSemantics, AllIsSortedByKeyBytes) {
  for (const char* key : {"sound", "monster_type2", "Coin", "monster_type10", "coin", "_", "1"})
    prefs().set_int(key, 1);
  // Bytes decide the order: '1' is 0x31, 'C' 0x43, '_' 0x5F and 'c' 0x63. In the same way
  // monster_type10 precedes monster_type2, because '1' sorts before '2'.
  Entries expected = {{"1", 1},    {"Coin", 1},          {"_", 1},    {"coin", 1},
                      {"monster_type10", 1}, {"monster_type2", 1}, {"sound", 1}};
  EXPECT_EQ(prefs().all(), expected);
}

// ---- files

class PrefsFile : public ::testing::Test {
 protected:
  TempFolder folder_;
};

TEST_F(PrefsFile, CreatesTheFolderAndTheFile) {
  // None of the three levels exists yet, so the store has to create the parents too.
  fs::path nested = folder_ / "a/b/c";
  Prefs prefs(nested);
  EXPECT_EQ(prefs.file(), nested / "prefs.sqlite");
  EXPECT_TRUE(fs::is_regular_file(nested / "prefs.sqlite"));
  EXPECT_TRUE(prefs.writable());
}

TEST_F(PrefsFile, ValuesSurviveReopening) {
  {
    Prefs prefs(folder_.path());
    prefs.set_int("level_general", 41);
    prefs.set_int("coin", -7);
    prefs.set_int("gone", 1);
    prefs.delete_key("gone");
  }
  Prefs prefs(folder_.path());
  EXPECT_EQ(prefs.all(), (Entries{{"coin", -7}, {"level_general", 41}}));
}

TEST_F(PrefsFile, GettersReadTheFileNotACopy) {
  Prefs game(folder_.path());
  // Two connections to one file stand in for another program editing the store while the game
  // runs. A getter that cached values would still answer 5 below.
  Prefs other(folder_.path());
  game.set_int("coin", 5);
  other.set_int("coin", 6000);
  other.delete_key("sound");
  EXPECT_EQ(game.get_int("coin"), 6000);
  other.set_int("sound", 1);
  EXPECT_TRUE(game.has_key("sound"));
}

TEST_F(PrefsFile, CheckpointKeepsEveryValueAndEmptiesTheLog) {
  Prefs prefs(folder_.path());
  // Outside a transaction each set_int commits by itself, so this adds 200 commits to the log.
  for (int n = 0; n < 200; ++n) prefs.set_int("k" + std::to_string(n), n);
  fs::path wal = prefs.file();
  wal += "-wal";
  ASSERT_TRUE(fs::exists(wal));
  prefs.checkpoint();
  // The log is rewound: the next commit writes at its start instead of growing it.
  auto size = fs::file_size(wal);
  prefs.set_int("k0", -1);
  EXPECT_EQ(fs::file_size(wal), size);
  // After the checkpoint k199 comes from the main file, while the new k0 comes from the start of
  // the reused log.
  EXPECT_EQ(prefs.get_int("k199"), 199);
  EXPECT_EQ(prefs.get_int("k0"), -1);
}

TEST_F(PrefsFile, TheEngineFoldsTheLogWhenASceneLoads) {
  Engine engine({.data_dir = folder_.path()});
  // Scene 0 must be registered because load_scene_now(0) loads it below; its builder does nothing.
  SceneManager::register_scene(0, "empty", [](Scene&) {});
  Prefs& prefs = engine.prefs();
  for (int n = 0; n < 200; ++n) prefs.set_int("k" + std::to_string(n), n);
  fs::path wal = prefs.file();
  wal += "-wal";
  // The control measurement: one commit before the load must grow the log, otherwise an unchanged
  // size after the load would prove nothing.
  const auto grown = fs::file_size(wal);
  prefs.set_int("k0", -1);
  ASSERT_GT(fs::file_size(wal), grown) << "without a checkpoint every commit appends";

  engine.load_scene_now(0);
  const auto size = fs::file_size(wal);
  prefs.set_int("k0", -2);
  EXPECT_EQ(fs::file_size(wal), size) << "the log was rewound by the load";
  EXPECT_EQ(prefs.get_int("k199"), 199);
}

TEST_F(PrefsFile, WritesDoNotCheckpointByThemselves) {
  Prefs prefs(folder_.path());
  constexpr int kWrites = 1500;  // past the ~1,000 pages at which SQLite would checkpoint
  // Rewriting a single key keeps each commit down to one changed page.
  for (int n = 0; n < kWrites; ++n) prefs.set_int("coin", n);
  // Each write appends one page to the log; a checkpoint would have rewound it.
  fs::path wal = prefs.file();
  wal += "-wal";
  // The bound is 1500 * 4096 = 6,144,000 bytes. The real log is somewhat larger, since SQLite adds
  // a header to the file and to each frame, hence "at least".
  EXPECT_GE(fs::file_size(wal), std::uintmax_t{kWrites} * 4096);
  EXPECT_EQ(prefs.get_int("coin"), kWrites - 1);
}

// ---- transactions

class PrefsTransaction : public PrefsFile {
 protected:
  Engine log_host_;  // Debug::Capture needs an engine
  // folder_ belongs to the base class, so it exists before both connections open and is removed
  // only after both have closed.
  Prefs prefs_{folder_.path()};
  Prefs observer_{folder_.path()};  // a second connection: sees only what has landed
};

TEST_F(PrefsTransaction, LandsWholeWhenTheScopeEnds) {
  prefs_.set_int("coin", 1);
  {
    auto tx = prefs_.transaction();
    EXPECT_TRUE(prefs_.in_transaction());
    for (int n = 0; n < 15; ++n) prefs_.set_int("monster_type" + std::to_string(n), n);
    prefs_.set_int("coin", 2);
    EXPECT_EQ(prefs_.get_int("coin"), 2);     // the writer sees its own writes
    EXPECT_EQ(observer_.get_int("coin"), 1);  // nobody else does yet
    EXPECT_FALSE(observer_.has_key("monster_type14"));
  }
  // Nothing called commit(): leaving the scope normally is what lands the writes.
  EXPECT_FALSE(prefs_.in_transaction());
  EXPECT_EQ(observer_.get_int("coin"), 2);
  EXPECT_EQ(observer_.get_int("monster_type14"), 14);
}

TEST_F(PrefsTransaction, ExplicitCommitLandsAtOnce) {
  auto tx = prefs_.transaction();
  prefs_.set_int("coin", 3);
  // Ends the transaction while tx is still in scope, so the next write commits alone and does not
  // wait for the closing brace.
  tx.commit();
  EXPECT_EQ(observer_.get_int("coin"), 3);
  prefs_.set_int("coin", 4);  // after the commit: a write of its own
  EXPECT_EQ(observer_.get_int("coin"), 4);
}

TEST_F(PrefsTransaction, AnExceptionRollsEverythingBack) {
  prefs_.set_int("coin", 10);
  prefs_.set_int("sound", 1);
  try {
    // Declared inside the try block so that unwinding destroys it before the handler runs; that
    // destruction must roll back, not commit.
    auto tx = prefs_.transaction();
    prefs_.set_int("coin", 11);
    prefs_.delete_key("sound");
    prefs_.set_int("new", 1);
    throw std::runtime_error("save interrupted");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(prefs_.in_transaction());
  // The three changes cover an update, a delete and an insert, and each has to be undone.
  EXPECT_EQ(prefs_.all(), (Entries{{"coin", 10}, {"sound", 1}}));
  EXPECT_EQ(observer_.all(), (Entries{{"coin", 10}, {"sound", 1}}));
}

TEST_F(PrefsTransaction, RollbackUndoesDeleteAll) {
  prefs_.set_int("coin", 10);
  {
    auto tx = prefs_.transaction();
    prefs_.delete_all();
    EXPECT_TRUE(prefs_.all().empty());
    tx.rollback();
  }
  EXPECT_EQ(prefs_.get_int("coin"), 10);
}

TEST_F(PrefsTransaction, ANestedScopeLandsWithTheOutermost) {
  {
    auto outer = prefs_.transaction();
    prefs_.set_int("a", 1);
    {
      auto inner = prefs_.transaction();
      prefs_.set_int("b", 2);
    }
    // The inner scope has ended normally, yet its write stays hidden until the outer one lands.
    EXPECT_FALSE(observer_.has_key("b"));
    prefs_.set_int("c", 3);
  }
  EXPECT_EQ(observer_.all(), (Entries{{"a", 1}, {"b", 2}, {"c", 3}}));
}

TEST_F(PrefsTransaction, RollingBackTheOutermostUndoesCommittedInnerScopes) {
  {
    auto outer = prefs_.transaction();
    {
      auto inner = prefs_.transaction();
      prefs_.set_int("b", 2);
      // An inner commit only hands its writes to the enclosing scope, so the outer rollback still
      // discards them.
      inner.commit();
    }
    outer.rollback();
  }
  EXPECT_TRUE(prefs_.all().empty());
}

TEST_F(PrefsTransaction, AFailedInnerScopeUndoesOnlyItsOwnWrites) {
  {
    auto outer = prefs_.transaction();
    prefs_.set_int("a", 1);
    try {
      auto inner = prefs_.transaction();
      prefs_.set_int("a", 100);
      prefs_.set_int("b", 2);
      throw std::runtime_error("inner failed");
    } catch (const std::runtime_error&) {
    }
    // The inner 100 is undone back to the outer scope's 1, not to a missing key. The outer
    // transaction also stays usable, as the next write shows.
    EXPECT_EQ(prefs_.get_int("a"), 1);
    prefs_.set_int("c", 3);
  }
  EXPECT_EQ(observer_.all(), (Entries{{"a", 1}, {"c", 3}}));
}

TEST_F(PrefsTransaction, CommittedValuesSurviveReopening) {
  {
    auto tx = prefs_.transaction();
    for (int n = 0; n < 30; ++n) prefs_.set_int("k" + std::to_string(n), n * 3);
  }
  Prefs reopened(folder_.path());
  EXPECT_EQ(reopened.all().size(), 30u);
  // Key k29 holds 29 * 3 = 87.
  EXPECT_EQ(reopened.get_int("k29"), 87);
}

TEST_F(PrefsTransaction, CheckpointWaitsForTheTransaction) {
  auto tx = prefs_.transaction();
  prefs_.set_int("a", 1);
  Debug::Capture log;
  // SQLite refuses to checkpoint on a connection that is inside a write transaction, so a plain
  // attempt here would produce an error; the empty log shows that none was reported.
  prefs_.checkpoint();  // must neither commit the open transaction nor fail
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(observer_.has_key("a"));
  // The transaction must still be open at this point for its write to land now.
  tx.commit();
  EXPECT_TRUE(observer_.has_key("a"));
}

}  // namespace
}  // namespace mf::test
