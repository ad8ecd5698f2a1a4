// A process killed in the middle of a transaction: on reopening, all of the transaction or none
// of it, and everything written before it intact.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "tests/platform/prefs_support.h"

namespace mf::test {
namespace {

constexpr int kBefore = 20;
// Long keys make the transaction outgrow SQLite's page cache, so uncommitted pages spill into
// the log before the commit: the reader must ignore them too.
constexpr int kTxWrites = 20000;
const std::string kPadding(100, 'p');

std::string before_key(int n) { return "before" + std::to_string(n); }
std::string tx_key(int n) { return "tx_" + std::to_string(n) + "_" + kPadding; }

// Signals 'T' once inside the transaction, 'C' once it has committed; then waits to be killed.
const bool kWriter = register_child_scenario("crash_writer", [](const ChildContext& c) {
  Prefs prefs(c.folder);
  for (int n = 0; n < kBefore; ++n) prefs.set_int(before_key(n), 1000 + n);
  prefs.set_int("before0", -5);  // an overwrite before the transaction
  {
    auto tx = prefs.transaction();
    prefs.set_int("before1", 77);  // an overwrite inside it
    prefs.set_int(tx_key(0), 1);
    c.signal('T');
    if (c.option("MF_PREFS_HOLD") == "1") pause();
    for (int n = 1; n < kTxWrites; ++n) prefs.set_int(tx_key(n), n + 1);
  }
  c.signal('C');
  pause();
});

enum class Outcome { None, All };

// Checks the reopened store and says which way the transaction went.
Outcome check_store(const fs::path& folder) {
  Debug::Capture log;
  Prefs prefs(folder);
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  EXPECT_TRUE(prefs.writable());
  EXPECT_TRUE(files_starting_with(folder, "prefs.sqlite.broken").empty());
  EXPECT_EQ(prefs.get_int("before0"), -5);
  for (int n = 2; n < kBefore; ++n) EXPECT_EQ(prefs.get_int(before_key(n)), 1000 + n) << n;

  int present = 0;
  for (auto& [key, value] : prefs.all())
    if (key.rfind("tx_", 0) == 0) ++present;
  EXPECT_TRUE(present == 0 || present == kTxWrites) << present << " of " << kTxWrites;
  if (present == 0) {
    EXPECT_EQ(prefs.get_int("before1"), 1001);
    return Outcome::None;
  }
  EXPECT_EQ(prefs.get_int("before1"), 77);
  for (int n : {0, 1, kTxWrites / 2, kTxWrites - 1}) EXPECT_EQ(prefs.get_int(tx_key(n)), n + 1);
  return Outcome::All;
}

class PrefsCrash : public ::testing::Test {
 protected:
  Engine log_host_;  // Debug::Capture needs an engine
  TempFolder root_;
  int run_ = 0;

  fs::path next_folder() { return root_ / ("run" + std::to_string(run_++)); }
  std::unique_ptr<ChildProcess> start(const fs::path& folder, bool hold) {
    std::vector<std::string> env;
    if (hold) env.push_back("MF_PREFS_HOLD=1");
    auto child = std::make_unique<ChildProcess>("crash_writer", folder, root_ / "child-output.txt", env);
    return child;
  }
};

TEST_F(PrefsCrash, KilledWhileTheTransactionIsOpenLeavesNoneOfIt) {
  for (int i = 0; i < 3; ++i) {
    fs::path folder = next_folder();
    auto child = start(folder, true);
    ASSERT_EQ(child->next_signal(), 'T') << child->output();
    child->kill();
    EXPECT_EQ(check_store(folder), Outcome::None);
  }
}

TEST_F(PrefsCrash, KilledAtRandomMomentsLeavesAllOrNone) {
  // The first run, killed only after its commit, measures how long a transaction takes.
  fs::path folder = next_folder();
  auto child = start(folder, false);
  ASSERT_EQ(child->next_signal(), 'T') << child->output();
  auto begun = std::chrono::steady_clock::now();
  ASSERT_EQ(child->next_signal(), 'C') << child->output();
  auto duration = std::chrono::steady_clock::now() - begun;
  child->kill();
  EXPECT_EQ(check_store(folder), Outcome::All) << "a commit that returned must survive a kill";

  unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  auto span = std::chrono::duration_cast<std::chrono::microseconds>(duration * 1.3).count();
  std::uniform_int_distribution<long> delay(0, span);
  int outcomes[2] = {};
  for (int i = 0; i < 16; ++i) {
    folder = next_folder();
    child = start(folder, false);
    ASSERT_EQ(child->next_signal(), 'T') << child->output();
    std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
    child->kill();
    bool committed = child->next_signal(std::chrono::milliseconds(0)) == 'C';
    Outcome outcome = check_store(folder);
    if (committed) {
      EXPECT_EQ(outcome, Outcome::All) << "run " << i;
    }
    ++outcomes[static_cast<int>(outcome)];
  }
  RecordProperty("none", outcomes[0]);
  RecordProperty("all", outcomes[1]);
}

}  // namespace
}  // namespace mf::test
