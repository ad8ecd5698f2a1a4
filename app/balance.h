#pragma once
// `--balance`: bot players of one policy play every level of data/levels.toml headless, and past
// the last layout the replayed ones, each from a first start (scenes/game/level_trials.h); prints per
// level the enemy, its strength, the first-try win rate and the cost of the fights.
// `--check-levels FILE`: the same for a levels file of one's own, with all three policies side
// by side, flagging walls and free wins. A progress bar goes to stderr, the tables to stdout.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "data/levels_data.h"
#include "data/units_data.h"
#include "scenes/game/bot_policy.h"
#include "scenes/game/level_trials.h"

namespace mf::app {

struct BalanceOptions {
  int runs = 10;                 // players, each from the first start
  std::uint64_t seed = 1;        // run i plays with seed + i
  int tries_per_level = 12;      // a player who loses a level this often gives up there
  BotPolicy policy = BotPolicy::merge;
};

// 0 when every run got through every level, 1 otherwise, 2 when the data cannot be read.
int balance(const BalanceOptions& options);

// 0 when no level is a wall for any policy, 1 otherwise, 2 when the file cannot be read (the
// message names the file, line and column).
int check_levels(const std::filesystem::path& file, const BalanceOptions& options);

// The engine both tables share.
namespace sweep {

struct Data {
  std::vector<LevelLayout> layouts;
  UnitCatalogue units;
  int count() const { return static_cast<int>(layouts.size()); }
};

// The layouts of `levels` and the game's units; on an error prints it and gives nothing.
std::optional<Data> read(const std::filesystem::path& levels);

// Every level (the replayed ones too) played by options.runs players of `policy`, with a
// progress bar on stderr.
std::vector<LevelTrial> play(const BalanceOptions& options, BotPolicy policy, int layout_count);

// The first columns of a row: level, layout, enemy and its strength on that level; and their heading.
void print_heading();
void print_level(const Data& data, std::size_t level, const LevelTrial& trial);

}  // namespace sweep

}  // namespace mf::app
