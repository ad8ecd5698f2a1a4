// The shipped layouts played by a handful of default bots with a fixed seed: the first five are
// sure wins and the climb after them keeps to its band, with no player stopped on the way.
// (The levels past the last layout replay the last ten; the bots' armies outgrow them, which
// the balance tool shows and this test does not judge.)
#include <gtest/gtest.h>

#include <vector>

#include "data/data_dir.h"
#include "data/levels_data.h"
#include "scenes/game/level_trials.h"

namespace mf {
namespace {

int shipped_layouts() {
  auto levels = load_levels(data_dir() / "levels.toml");
  return levels ? static_cast<int>(levels->size()) : 0;
}

// With a handful of players one of them is 17 points of noise, so a single level may miss its
// band by two players; a wall, where no player (or, in a 50 % band, none) wins at the first try,
// still fails. Over a stretch of five levels the rate must sit inside the band.
TEST(LevelTrials, ShippedLevelsKeepTheDefaultBotInItsBand) {
  const int layouts = shipped_layouts();
  ASSERT_GT(layouts, kSureWins);
  constexpr int kPlayers = 6;
  std::vector<LevelTrial> levels = play_levels({.players = kPlayers, .seed = 11, .replayed_levels = 0, .on_fight = {}}, layouts);
  const double one_player = 100.0 / kPlayers;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelTrial& t = levels[i];
    const int level = static_cast<int>(i);
    ASSERT_EQ(t.passed, kPlayers) << "level " << level + 1 << " stopped a player after 12 tries";
    WinBand band = win_band(level);
    EXPECT_GE(t.first_try_rate() + 1e-9, band.low - 2 * one_player) << "level " << level + 1;
    if (level < kSureWins) {
      EXPECT_EQ(t.first_try_rate(), 100.0) << "level " << level + 1;
    }
    if (level >= kSureWins && level % 5 == 0 && level + 5 <= static_cast<int>(levels.size())) {
      double sum = 0;
      for (int j = level; j < level + 5; ++j) sum += levels[static_cast<std::size_t>(j)].first_try_rate();
      EXPECT_GE(sum / 5, 50.0) << "levels " << level + 1 << " to " << level + 5;
      EXPECT_LE(sum / 5, 90.0) << "levels " << level + 1 << " to " << level + 5;
    }
  }
}

}  // namespace
}  // namespace mf
