/*
 * Bots play the levels in order from the start, and what each fight returns is added to a table
 * with one entry per level. The second half needs no bots: it turns a layout into a single
 * strength number, as written, as a boss level fields it, or raised for a replayed level. The last
 * functions judge first-try results against fixed limits.
 */
#include "scenes/game/level_trials.h"

#include <cmath>

#include "game/board/level_choice.h"
#include "game/extras/enemy_strength.h"
#include "scenes/game/battle_run.h"

namespace mf {

std::vector<LevelTrial> play_levels(const TrialOptions& o, int layout_count) {
  // With no layouts the count is 0, so the table comes back empty and no fight is run.
  const int count = layout_count + (layout_count > 0 ? o.replayed_levels : 0);
  std::vector<LevelTrial> levels(static_cast<std::size_t>(count));
  for (int level = 0; level < count; ++level)
    levels[static_cast<std::size_t>(level)].layout = layout_for_level(level, layout_count);
  for (int run = 0; run < o.players; ++run) {
    BattleRun player(o.seed + static_cast<std::uint64_t>(run), o.policy);
    int tries = 0;
    int current = -1;
    while (player.level() >= 0 && player.level() < count) {
      const int level = player.level();
      LevelTrial& trial = levels[static_cast<std::size_t>(level)];
      // Only a change of level resets the tries and counts the player as having reached it; a
      // retry adds to the attempts alone.
      if (level != current) {
        current = level;
        tries = 0;
        ++trial.reached;
      }
      if (o.on_fight) o.on_fight(run, level);
      player.shop();
      BattleRun::Outcome outcome = player.fight();
      ++trial.attempts;
      trial.wins += outcome.won;
      trial.passed += outcome.won;
      // `tries` still holds the losses before this fight, since it is raised only below; counting
      // the loss first would break this test.
      trial.first_try_wins += outcome.won && tries == 0;
      trial.seconds += outcome.seconds;
      trial.coins += outcome.coins;
      // A win leaves `tries` alone. With a limit of 12, the twelfth loss on one level ends this
      // player's run, so later levels don't count them as reached.
      if (!outcome.won && ++tries >= o.tries_per_level) break;
    }
  }
  return levels;
}

namespace {

// The strength of a layout whose unit i (monsters first, then warriors) fields `times[i]` times its
// health x damage (0: not fielded).
double fielded_strength(const LevelLayout& layout, const UnitCatalogue& units, const std::vector<double>& times) {
  auto power = [](double health, double damage, double seconds) {
    return std::sqrt(health * damage / (seconds > 0 ? seconds : 1.0));
  };
  const MonsterStats& base = units.monster(1);
  const double unit = power(base.health, base.damage, base.time_between_hit);
  if (unit <= 0) return 0;
  double sum = 0;
  std::size_t i = 0;
  for (int k : layout.monsters) {
    const MonsterStats& m = units.monster(k);
    // `i` runs on into the warriors' loop, so `times` needs one entry per unit in that order. The
    // factor applies to health x damage, hence its root: 4 doubles a unit's share, 0 removes it.
    sum += std::sqrt(times[i++]) * power(m.health, m.damage, m.time_between_hit);
  }
  for (int k : layout.warriors) {
    const WarriorStats& w = units.warrior(k);
    sum += std::sqrt(times[i++]) * power(w.health, w.damage, w.hit_seconds);
  }
  // Squaring makes numbers count more than linearly: two first-kind monsters sum to 2 units and
  // score 4.
  return (sum / unit) * (sum / unit);
}

std::vector<double> as_written(const LevelLayout& layout) {
  return std::vector<double>(layout.monsters.size() + layout.warriors.size(), 1.0);
}

}  // namespace

double layout_strength(const LevelLayout& layout, const UnitCatalogue& units) {
  return fielded_strength(layout, units, as_written(layout));
}

double boss_level_strength(const LevelLayout& layout, const UnitCatalogue& units) {
  const extras::BossTuning tuning = extras::boss_tuning(layout);
  const extras::BossPick pick = extras::pick_boss(layout.monsters, layout.warriors, tuning.escort_dropped);
  std::vector<double> times = as_written(layout);
  // A negative `boss` means none was picked, and every factor then stays 1 apart from the dropped
  // units.
  if (pick.boss >= 0) times[static_cast<std::size_t>(pick.boss)] = double(tuning.health_times) * tuning.damage_times;
  for (int i : pick.dropped) times[static_cast<std::size_t>(i)] = 0;
  return fielded_strength(layout, units, times);
}

double level_strength(int level, const std::vector<LevelLayout>& layouts, const UnitCatalogue& units) {
  const int count = static_cast<int>(layouts.size());
  const int index = layout_for_level(level, count);
  if (index < 0) return 0;
  const LevelLayout& layout = layouts[static_cast<std::size_t>(index)];
  const double strength = layout_strength(layout, units);
  // Replayed levels start at `count`, so the first of them passes 0 to the scaling below.
  if (level < count) return strength;
  const double last = layout_strength(layouts.back(), units);
  if (extras::is_boss_level(level))
    return strength * extras::replay_boss_strength_times(level - count, boss_level_strength(layout, units), last);
  return strength * extras::replay_strength_times(level - count, strength, last);
}

WinBand win_band(int level) {
  if (level < kSureWins) return {100, 100};
  // Counted from 0, these are levels 9, 14, 19 and so on; level 4 has already returned as a sure
  // win.
  if (level % 5 == 4) return {40, 80};
  return {50, 90};
}

bool is_wall(const std::vector<LevelTrial>& levels, std::size_t level) {
  if (level == 0 || level >= levels.size() || levels[level].reached == 0) return false;
  // The drop must exceed the limit: from 90% to 50% is no wall, from 90% to 45% is one.
  return levels[level - 1].first_try_rate() - levels[level].first_try_rate() > kWallDrop;
}

bool is_free_win(const std::vector<LevelTrial>& levels, std::size_t level) {
  // Without the `reached` test, a level nobody got to would pass as 0 wins out of 0.
  return level >= static_cast<std::size_t>(kSureWins) && level < levels.size() && levels[level].reached > 0 &&
         levels[level].first_try_wins == levels[level].reached;
}

std::string layout_text(const LevelLayout& layout) {
  std::string out;
  for (int k : layout.monsters) out += std::to_string(k) + " ";
  out += "|";
  for (int k : layout.warriors) out += " " + std::to_string(k);
  return out;
}

}  // namespace mf
