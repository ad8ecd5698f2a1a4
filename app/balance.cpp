#include "app/balance.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/data_dir.h"
#include "data/levels_data.h"
#include "scenes/game/game_scene_parts.h"
#include "scenes/game/battle_run.h"

namespace mf::app {

namespace {

struct LevelStats {
  int reached = 0;   // players who played it at least once
  int passed = 0;    // players who won it
  int attempts = 0;
  int wins = 0;
  double seconds = 0;  // summed over attempts
  long coins = 0;      // summed over attempts
};

void progress_bar(int done, int total, int run, int runs, int level) {
  constexpr int kWidth = 40;
  int filled = total > 0 ? done * kWidth / total : kWidth;
  std::fprintf(stderr, "\r[%s%s] %3d%%  player %d/%d  level %-3d", std::string(filled, '#').c_str(),
               std::string(kWidth - filled, '.').c_str(), total > 0 ? done * 100 / total : 100, run, runs, level);
  std::fflush(stderr);
}

}  // namespace

int balance(const BalanceOptions& o) {
  auto levels = load_levels(data_dir() / "levels.toml");
  if (!levels) {
    std::fprintf(stderr, "mergefight: %s\n", levels.error().c_str());
    return 2;
  }
  const int count = static_cast<int>(levels.value().size());
  std::vector<LevelStats> stats(static_cast<std::size_t>(count));
  int finished = 0;
  for (int run = 0; run < o.runs; ++run) {
    BattleRun player(o.seed + static_cast<std::uint64_t>(run));
    int tries = 0;
    int current = -1;
    while (player.level() < count) {
      int level = player.level();
      if (level != current) {
        current = level;
        tries = 0;
        ++stats[static_cast<std::size_t>(level)].reached;
      }
      progress_bar(run * count + level, o.runs * count, run + 1, o.runs, level + 1);
      player.shop();
      BattleRun::Outcome outcome = player.fight();
      LevelStats& s = stats[static_cast<std::size_t>(level)];
      ++s.attempts;
      s.wins += outcome.won;
      s.passed += outcome.won;
      s.seconds += outcome.seconds;
      s.coins += outcome.coins;
      if (!outcome.won && ++tries >= o.tries_per_level) break;
    }
    finished += player.level() >= count;
  }
  progress_bar(1, 1, o.runs, o.runs, count);
  std::fprintf(stderr, "\n");

  std::printf("%d players, buy-and-merge policy, at most %d tries per level\n\n", o.runs, o.tries_per_level);
  std::printf("level  enemy (melee | ranged)        reached  passed  tries  win rate  fight s  coins/fight\n");
  for (int i = 0; i < count; ++i) {
    const LevelStats& s = stats[static_cast<std::size_t>(i)];
    const LevelLayout& layout = levels.value()[static_cast<std::size_t>(i)];
    std::string enemy;
    for (int k : layout.monsters) enemy += std::to_string(k) + " ";
    enemy += "|";
    for (int k : layout.warriors) enemy += " " + std::to_string(k);
    double rate = s.attempts ? 100.0 * s.wins / s.attempts : 0.0;
    std::printf("%5d  %-28s %7d  %6d  %5d  %7.1f%%  %7.1f  %11.0f%s\n", i + 1, enemy.c_str(), s.reached, s.passed,
                s.attempts, rate, s.attempts ? s.seconds / s.attempts : 0.0,
                s.attempts ? static_cast<double>(s.coins) / s.attempts : 0.0, is_boss_level(i) ? "  boss" : "");
  }
  std::printf("\n%d of %d players got through all %d levels\n", finished, o.runs, count);
  return finished == o.runs ? 0 : 1;
}

}  // namespace mf::app
