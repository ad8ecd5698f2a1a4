// The wallet and the match on a real store: purchases and earnings at the 32-bit limits, stored
// values beyond them, what a purchase writes, and listeners that outlive their owners.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <limits>

#include "game/progress/match.h"
#include "game/progress/signal.h"
#include "game/progress/wallet.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "tests/platform/prefs_support.h"

namespace mf::test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// The folder is declared before the engine because the engine's initializer reads its path.
// Members are destroyed in reverse order, so the engine also goes before the folder that holds its
// data.
class WalletTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  Engine engine{EngineConfig{.data_dir = folder_.path()}};
  Prefs& store() { return engine.prefs(); }
  // Writes go straight to the store, so call this before building the Wallet that is to read the
  // values.
  void keys(std::initializer_list<std::pair<const char*, int>> values) {
    for (auto& [key, value] : values) store().set_int(key, value);
  }
};

// One row gives the stored balance and price, the coins earned first, and what the wallet and the
// store must both hold afterwards.
struct LimitCase {
  const char* name;
  int coin, price;
  int earned;  // coins earned before the purchase
  bool bought;
  int coin_after, price_after;
};

class WalletLimits : public WalletTest, public testing::WithParamInterface<LimitCase> {};

// A purchase raises the price by 128, so 4 becomes 132 and -10 becomes 118. HitCoinsAtTheTop earns
// 5 on kMax - 3, which stops at kMax, pays kMax and ends at 0. With a price of -10 the subtraction
// would pass the limit, so the balance stops at kMax.
TEST_P(WalletLimits, SaturateInsteadOfWrapping) {
  const LimitCase& c = GetParam();
  keys({{"coin", c.coin}, {"coin_monster", c.price}, {"coin_warrior", 4}});
  Wallet wallet(store());
  wallet.earn(c.earned);
  EXPECT_EQ(wallet.buy(Family::melee, {}), c.bought);
  EXPECT_EQ(wallet.balance(), c.coin_after);
  EXPECT_EQ(wallet.price(Family::melee), c.price_after);
  // Checked in refused cases too: the earning must reach the store even when the purchase fails,
  // as with kMin + 10.
  EXPECT_EQ(store().get_int("coin"), c.coin_after);
  EXPECT_EQ(store().get_int("coin_monster"), c.price_after);
  EXPECT_EQ(store().get_int("coin_warrior"), 4) << "the other family's price is untouched";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalletLimits,
    testing::Values(LimitCase{"Ordinary", 10, 4, 0, true, 6, 132},
                    LimitCase{"ExactlyThePrice", 4, 4, 0, true, 0, 132},
                    LimitCase{"OneShort", 3, 4, 0, false, 3, 4},
                    LimitCase{"HitCoinsAtTheTop", kMax - 3, kMax, 5, true, 0, kMax},
                    LimitCase{"PriceAtTheTop", kMax, kMax - 5, 0, true, 5, kMax},
                    LimitCase{"NegativePriceFromAnEditedStore", kMax - 1, -10, 0, true, kMax, 118},
                    LimitCase{"NegativeBalanceEarnsBackUp", kMin, 4, 10, false, kMin + 10, 4}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// The first advance reaches kMax. The second has nowhere to go, yet must still report success and
// leave the level in place.
TEST_F(WalletTest, TheLevelStopsAtTheTop) {
  keys({{"level_general", kMax - 1}});
  Wallet wallet(store());
  Match match(wallet);
  EXPECT_TRUE(match.advance_level());
  EXPECT_TRUE(match.advance_level());
  EXPECT_EQ(match.level(), kMax);
  EXPECT_EQ(store().get_int("level_general"), kMax);
}

TEST_F(WalletTest, StoredValuesBeyondThe32BitRangeReadAsTheNearestLimitWithOneLine) {
  // The rows must exist first, since an UPDATE that matches no key still returns SQLITE_OK and
  // would change nothing.
  keys({{"coin", 1}, {"coin_monster", 1}});
  {
    // What another tool (or an older build) may leave in the file.
    Prefs raw_writer_closes_first(folder_.path());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder_.path() / "prefs.sqlite").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "UPDATE prefs SET value = 1099511627776 WHERE key = 'coin';"
                         "UPDATE prefs SET value = -1099511627776 WHERE key = 'coin_monster';",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  // The capture starts before the wallet is built, so the lines logged by its first reads are
  // counted.
  Debug::Capture log;
  Wallet wallet(store());
  EXPECT_EQ(wallet.balance(), kMax);
  EXPECT_EQ(wallet.price(Family::melee), kMin);
  EXPECT_EQ(store().get_int("coin"), kMax) << "read again";
  int lines = 0;
  // Each comparison adds 0 or 1, so the sum is the number of matching lines.
  for (auto& line : log.lines()) lines += line.find("\"coin\" holds 1099511627776") != std::string::npos;
  EXPECT_EQ(lines, 1) << "one line per key, however often it is read";
}

TEST_F(WalletTest, WhileTheStoreRefusesWritesNoActionHalfLandsAndEarningsWaitForTheNextWrite) {
  keys({{"coin", 10}, {"coin_monster", 4}, {"monster_type0", 0}});
  Wallet wallet(store());
  Tracked owner;
  int changes = 0, refusals = 0;
  wallet.changed.connect(owner, [&](const Wallet&) { ++changes; });
  wallet.refused.connect(owner, [&] { ++refusals; });
  auto board = [](Prefs& s) { s.set_int("monster_type0", 1); };
  {
    // Writes fail only while this object lives; the closing brace gives the disk its room back.
    FullDisk full;
    EXPECT_FALSE(wallet.buy(Family::melee, board));
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(wallet.balance(), 10);
    EXPECT_EQ(wallet.price(Family::melee), 4);
    // The earning is kept in memory: the balance shows 15 while the store still holds 10.
    wallet.earn(5);  // a hit during the fight
    EXPECT_TRUE(wallet.pending());
    EXPECT_EQ(wallet.balance(), 15);
  }
  EXPECT_EQ(store().get_int("coin"), 10);
  EXPECT_EQ(store().get_int("coin_monster"), 4);
  EXPECT_EQ(store().get_int("monster_type0"), 0);

  EXPECT_TRUE(wallet.buy(Family::melee, board)) << "the disk has room again";
  EXPECT_FALSE(wallet.pending());
  // 10 stored + 5 pending - 4 paid = 11.
  EXPECT_EQ(store().get_int("coin"), 11) << "the pending hit landed with the purchase";
  EXPECT_EQ(store().get_int("coin_monster"), 132);
  EXPECT_EQ(store().get_int("monster_type0"), 1);
  // One earning and one successful purchase make two changes; the refused purchase adds none.
  EXPECT_EQ(changes, 2);
}

// The first emit adds 1 + 10 = 11. Once the first owner is destroyed, only the second listener
// adds its 10, giving 21.
TEST(ProgressSignal, AListenerGoesWithItsOwner) {
  Signal<int> signal;
  int heard = 0;
  auto owner = std::make_unique<Tracked>();
  Tracked stays;
  signal.connect(*owner, [&](int n) { heard += n; });
  signal.connect(stays, [&](int n) { heard += 10 * n; });
  signal.emit(1);
  EXPECT_EQ(heard, 11);
  owner.reset();
  signal.emit(1);
  EXPECT_EQ(heard, 21);
}

}  // namespace
}  // namespace mf::test
