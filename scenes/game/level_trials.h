#pragma once
// The engine of the balance tool and the levels checker: bot players (scenes/game/battle_run.h) play
// the game's levels from a first start, each retrying a lost level up to a limit, and every
// level's results are counted. The layouts are the data folder's levels.toml, as the game reads
// them; past the last layout the game replays the last ten, and the trials follow it there.
//
//   TrialOptions o{.players = 10, .policy = BotPolicy::fill};
//   std::vector<LevelTrial> levels = play_levels(o, layout_count);
//   levels[5].first_try_rate();   // % of the players who won level 6 at their first try
//
// A player's fights are decided by the seed alone (run i plays with seed + i), so the same
// options give the same table.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/levels_data.h"
#include "data/units_data.h"
#include "scenes/game/bot_policy.h"

namespace mf {

struct TrialOptions {
  int players = 10;             // each from the first start
  std::uint64_t seed = 1;       // player i plays with seed + i
  int tries_per_level = 12;     // a player who loses a level this often gives up there
  int replayed_levels = 40;     // levels played past the last layout: two replay rounds
  BotPolicy policy = BotPolicy::merge;
  // Called before every fight: player (0-based), level (0-based).
  std::function<void(int, int)> on_fight;
};

struct LevelTrial {
  int layout = 0;          // the layout the level plays, 0-based
  int reached = 0;         // players who played it at least once
  int passed = 0;          // players who won it
  int first_try_wins = 0;  // players who won it at their first fight
  int attempts = 0;
  int wins = 0;
  double seconds = 0;  // game time, summed over attempts
  long long coins = 0;  // earned in the fights, summed over attempts

  // Percentages; 0 when nobody got there.
  double first_try_rate() const { return reached ? 100.0 * first_try_wins / reached : 0.0; }
  double win_rate() const { return attempts ? 100.0 * wins / attempts : 0.0; }
};

// One entry per level played: layout_count + options.replayed_levels.
std::vector<LevelTrial> play_levels(const TrialOptions& options, int layout_count);

// How hard a layout is, in first-kind monsters: the square of the summed square roots of each
// unit's health x damage per second (two equal armies that fight at once wear each other down
// in that proportion), with a first-kind monster worth 1.
double layout_strength(const LevelLayout& layout, const UnitCatalogue& units);

// The same for the layout as a boss level fields it: the boss with its own health, the escort
// less the units it drops (game/extras/boss_level.h).
double boss_level_strength(const LevelLayout& layout, const UnitCatalogue& units);

// The strength of what a level (0-based) meets: its layout's, made stronger past the last
// layout (game/extras/enemy_strength.h). A boss level is shown as its layout, with the damage
// the level gives its units.
double level_strength(int level, const std::vector<LevelLayout>& layouts, const UnitCatalogue& units);

// Where a level's first-try win rate for the default bot belongs: the first five are sure wins,
// every fifth level after them is a little harder than the rest.
struct WinBand {
  double low = 0;   // %
  double high = 0;  // %
};
inline constexpr int kSureWins = 5;
WinBand win_band(int level);  // level 0-based

// Level `level` (0-based) is a wall when its first-try rate drops more than this many points
// below the level before, and a free win when nobody loses it after the first five.
inline constexpr double kWallDrop = 40.0;
bool is_wall(const std::vector<LevelTrial>& levels, std::size_t level);
bool is_free_win(const std::vector<LevelTrial>& levels, std::size_t level);

// "1 1 2 | 3": the melee kinds, a bar, the ranged kinds.
std::string layout_text(const LevelLayout& layout);

}  // namespace mf
