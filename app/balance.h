#pragma once
// `--balance`: bot players of one policy play every level of data/levels.toml headless, and past
// the last layout the replayed ones, each from a first start (scenes/game/level_trials.h); prints per
// level the enemy, its strength, the first-try win rate and the cost of the fights.
// `--check-levels FILE`: the same for a levels file of one's own, with all three policies side
// by side, flagging walls and free wins. A progress bar goes to stderr, the tables to stdout.

#include <cstdint>
#include <filesystem>

#include "scenes/game/bot_policy.h"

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

// "[####....]  42%  player 3/10  level 17" on stderr, over itself.
void progress_bar(int done, int total, int run, int runs, int level, const char* what);

}  // namespace mf::app
