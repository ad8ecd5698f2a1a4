#include "app/balance.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/data_dir.h"
#include "data/levels_data.h"
#include "data/units_data.h"
#include "scenes/game/level_trials.h"
#include "scenes/game/game_scene_parts.h"

namespace mf::app {

void progress_bar(int done, int total, int run, int runs, int level, const char* what) {
  constexpr int kWidth = 40;
  int filled = total > 0 ? done * kWidth / total : kWidth;
  if (filled > kWidth) filled = kWidth;
  std::fprintf(stderr, "\r[%s%s] %3d%%  %s player %d/%d  level %-3d", std::string(filled, '#').c_str(),
               std::string(kWidth - filled, '.').c_str(), total > 0 ? done * 100 / total : 100, what, run, runs,
               level);
  std::fflush(stderr);
}

int balance(const BalanceOptions& o) {
  auto levels = load_levels(data_dir() / "levels.toml");
  auto units = load_units(data_dir() / "units.toml");
  for (const std::string* error : {&levels.error(), &units.error()})
    if (!error->empty()) {
      std::fprintf(stderr, "mergefight: %s\n", error->c_str());
      return 2;
    }
  const auto& layouts = levels.value();
  const int count = static_cast<int>(layouts.size());
  const std::string policy(policy_name(o.policy));
  TrialOptions trial{.players = o.runs, .seed = o.seed, .tries_per_level = o.tries_per_level, .policy = o.policy, .on_fight = {}};
  const int total = count + trial.replayed_levels;
  trial.on_fight = [&](int run, int level) {
    progress_bar(run * total + level, o.runs * total, run + 1, o.runs, level + 1, policy.c_str());
  };
  std::vector<LevelTrial> results = play_levels(trial, count);
  progress_bar(1, 1, o.runs, o.runs, total, policy.c_str());
  std::fprintf(stderr, "\n");

  std::printf("%d players, %s policy, seed %llu, at most %d tries per level; levels past %d replay the last "
              "layouts\n\n",
              o.runs, policy.c_str(), static_cast<unsigned long long>(o.seed), o.tries_per_level, count);
  std::printf("level  layout  enemy (melee | ranged)       strength  reached  first try  win rate  tries  fight s"
              "  coins/fight\n");
  int finished = results.empty() ? o.runs : results.back().passed;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const LevelTrial& t = results[i];
    const LevelLayout& layout = layouts[static_cast<std::size_t>(t.layout)];
    std::string note = is_wall(results, i) ? "  wall" : "";
    if (is_boss_level(static_cast<int>(i))) note += "  boss";
    std::printf("%5zu  %6d  %-26s %9.1f  %7d  %8.0f%%  %7.0f%%  %5d  %7.1f  %11.0f%s\n", i + 1, t.layout + 1,
                layout_text(layout).c_str(), layout_strength(layout, units.value()), t.reached,
                t.first_try_rate(), t.win_rate(), t.attempts, t.attempts ? t.seconds / t.attempts : 0.0,
                t.attempts ? static_cast<double>(t.coins) / t.attempts : 0.0, note.c_str());
  }
  std::printf("\n%d of %d players got through all %d levels\n", finished, o.runs, total);
  return finished == o.runs ? 0 : 1;
}

}  // namespace mf::app
