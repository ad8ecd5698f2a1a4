// The shipped layouts, and the first round past the last one, played by a handful of default
// bots with a fixed seed: the first five are sure wins, the climb after them keeps to its band
// (boss levels among them), and no player is stopped on the way.
#include <gtest/gtest.h>

#include <vector>

#include "data/data_dir.h"
#include "data/levels_data.h"
#include "scenes/game/game_scene_parts.h"
#include "scenes/game/level_trials.h"

namespace mf {
namespace {

int shipped_layouts() {
  auto levels = load_levels(data_dir() / "levels.toml");
  return levels ? static_cast<int>(levels->size()) : 0;
}

constexpr int kPlayers = 8;
constexpr int kReplayed = 10;  // one round past the last layout, its boss level included

// One player is 12.5 points of noise, so a single level may fall short of its band by two
// players; over a stretch of five levels the mean must sit inside the band, no more than three
// levels in a row are won by everyone, and the boss levels' mean sits in their band.
TEST(LevelTrials, ShippedLevelsKeepTheDefaultBotInItsBand) {
  const int layouts = shipped_layouts();
  ASSERT_GT(layouts, kSureWins);
  std::vector<LevelTrial> levels =
      play_levels({.players = kPlayers, .seed = 11, .replayed_levels = kReplayed, .on_fight = {}}, layouts);
  ASSERT_EQ(static_cast<int>(levels.size()), layouts + kReplayed);
  const double one_player = 100.0 / kPlayers;
  int flat = 0;
  std::vector<double> bosses;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LevelTrial& t = levels[i];
    const int level = static_cast<int>(i);
    ASSERT_EQ(t.passed, kPlayers) << "level " << level + 1 << " stopped a player after 12 tries";
    if (level < kSureWins) {
      EXPECT_EQ(t.first_try_rate(), 100.0) << "level " << level + 1;
      continue;
    }
    const WinBand band = win_band(level);
    EXPECT_GE(t.first_try_rate() + 1e-9, band.low - 2 * one_player) << "level " << level + 1;
    flat = is_free_win(levels, i) ? flat + 1 : 0;
    EXPECT_LE(flat, 3) << "levels " << level - flat + 2 << " to " << level + 1 << " are all won at once";
    if (is_boss_level(level)) bosses.push_back(t.first_try_rate());
    if (level % 5 == 0 && level + 5 <= static_cast<int>(levels.size())) {
      double sum = 0;
      for (int j = level; j < level + 5; ++j) sum += levels[static_cast<std::size_t>(j)].first_try_rate();
      EXPECT_GE(sum / 5, 50.0) << "levels " << level + 1 << " to " << level + 5;
      EXPECT_LE(sum / 5, 90.0) << "levels " << level + 1 << " to " << level + 5;
    }
  }
  ASSERT_EQ(static_cast<int>(bosses.size()), (layouts + kReplayed) / 10);
  double boss_mean = 0;
  for (double rate : bosses) boss_mean += rate / static_cast<double>(bosses.size());
  const WinBand boss_band = win_band(9);
  EXPECT_GE(boss_mean, boss_band.low);
  EXPECT_LE(boss_mean, boss_band.high);
}

}  // namespace
}  // namespace mf
