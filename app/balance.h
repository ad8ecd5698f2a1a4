#pragma once
// `--balance`: plays every level of data/levels.toml many times headless, each run a fresh
// player who buys and merges between fights (scenes/game/battle_run.h) and retries a lost level, and
// prints the win rate per level. A progress bar goes to stderr, the table to stdout.

#include <cstdint>

namespace mf::app {

struct BalanceOptions {
  int runs = 10;                 // players, each from the first start
  std::uint64_t seed = 1;        // run i plays with seed + i
  int tries_per_level = 12;      // a player who loses a level this often gives up there
};

// 0 when every run got through every level, 1 otherwise.
int balance(const BalanceOptions& options);

}  // namespace mf::app
