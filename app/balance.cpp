/*
 * Runs bot players through the levels and prints the outcome as a table. The sweep functions are
 * the common part: read loads the layouts and units, play runs the trials under a progress bar,
 * and the print functions write the first columns of a row. Reading comes first, because the
 * trials need the layout count and the rows need the data. The balance function then adds its own
 * columns and turns the number of finishers into the exit code.
 */
#include "app/balance.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/data_dir.h"
#include "scenes/game/game_scene_parts.h"

namespace mf::app {

namespace sweep {

namespace {

// "[####....]  42%  merge player 3/10  level 17" on stderr, over itself.
void progress_bar(int done, int total, int run, int runs, int level, const char* what) {
  constexpr int kWidth = 40;
  // Integer division rounds down: 25 of 200 fills 5 of the 40 cells and shows 12%. A total of zero
  // shows a full bar instead of dividing by zero.
  int filled = total > 0 ? done * kWidth / total : kWidth;
  if (filled > kWidth) filled = kWidth;
  std::fprintf(stderr, "\r[%s%s] %3d%%  %s player %d/%d  level %-3d", std::string(filled, '#').c_str(),
               std::string(kWidth - filled, '.').c_str(), total > 0 ? done * 100 / total : 100, what, run, runs,
               level);
  std::fflush(stderr);
}

}  // namespace

std::optional<Data> read(const std::filesystem::path& levels) {
  auto layouts = load_levels(levels);
  auto units = load_units(data_dir() / "units.toml");
  // Only the first error is printed, the layouts' before the units'. The values are taken once
  // both are known to be empty.
  for (const std::string* error : {&layouts.error(), &units.error()})
    if (!error->empty()) {
      std::fprintf(stderr, "mergefight: %s\n", error->c_str());
      return std::nullopt;
    }
  return Data{layouts.value(), units.value()};
}

std::vector<LevelTrial> play(const BalanceOptions& o, BotPolicy policy, int layout_count) {
  const std::string name(policy_name(policy));
  TrialOptions trial{.players = o.runs, .seed = o.seed, .tries_per_level = o.tries_per_level, .policy = policy, .on_fight = {}};
  const int total = layout_count + trial.replayed_levels;
  trial.on_fight = [&](int run, int level) {
    // Finished players count as whole runs: with 20 levels and 10 players, the second player at
    // level index 5 gives 1 * 20 + 5 = 25 of 200. A player who gives up early makes the bar jump
    // ahead.
    progress_bar(run * total + level, o.runs * total, run + 1, o.runs, level + 1, name.c_str());
  };
  std::vector<LevelTrial> results = play_levels(trial, layout_count);
  // Fills the bar at the end, since the last fight reported need not be at the last position.
  progress_bar(1, 1, o.runs, o.runs, total, name.c_str());
  std::fprintf(stderr, "\n");
  return results;
}

void print_heading() { std::printf("level  layout  enemy (melee | ranged)       strength"); }

void print_level(const Data& data, std::size_t level, const LevelTrial& trial) {
  // The row is left without a newline so that the caller can add columns. Layout and level are
  // separate because replayed levels reuse layouts, while the strength is computed for the level
  // itself.
  std::printf("%5zu  %6d  %-26s %9.1f", level + 1, trial.layout + 1,
              layout_text(data.layouts[static_cast<std::size_t>(trial.layout)]).c_str(),
              level_strength(static_cast<int>(level), data.layouts, data.units));
}

}  // namespace sweep

int balance(const BalanceOptions& o) {
  std::optional<sweep::Data> data = sweep::read(data_dir() / "levels.toml");
  if (!data) return 2;
  const int count = data->count();
  std::vector<LevelTrial> results = sweep::play(o, o.policy, count);
  const std::string policy(policy_name(o.policy));

  std::printf("%d players, %s policy, seed %llu, at most %d tries per level; levels past %d replay the last "
              "layouts, each harder than the one before\n\n",
              o.runs, policy.c_str(), static_cast<unsigned long long>(o.seed), o.tries_per_level, count);
  sweep::print_heading();
  std::printf("  reached  first try  win rate  tries  fight s  coins/fight\n");
  // The last level's passes stand for whole runs. With no levels at all, every player counts as
  // finished and the exit code is 0.
  int finished = results.empty() ? o.runs : results.back().passed;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const LevelTrial& t = results[i];
    std::string note = is_wall(results, i) ? "  wall" : "";
    if (is_boss_level(static_cast<int>(i))) note += "  boss";
    sweep::print_level(*data, i, t);
    std::printf("  %7d  %8.0f%%  %7.0f%%  %5d  %7.1f  %11.0f%s\n", t.reached, t.first_try_rate(), t.win_rate(),
                t.attempts, t.attempts ? t.seconds / t.attempts : 0.0,
                t.attempts ? static_cast<double>(t.coins) / t.attempts : 0.0, note.c_str());
  }
  std::printf("\n%d of %d players got through all %zu levels\n", finished, o.runs, results.size());
  return finished == o.runs ? 0 : 1;
}

}  // namespace mf::app
