/*
 * Works out how much stronger than its layout a replayed level should be, and applies such factors
 * to units. Growth is added up as logarithms and turned back into a factor at the end; values
 * written to a unit are rounded and kept between 0 and kMaxFightingValue.
 */
#include "game/extras/enemy_strength.h"

#include <algorithm>
#include <cmath>

#include "game/battle/manage_level.h"
#include "game/battle/monster.h"
#include "game/battle/warrior.h"

namespace mf::extras {

namespace {

constexpr double kMaxTimes = kMaxFightingValue;

std::int32_t scaled(std::int32_t value, double times) {
  if (!(times >= 0)) times = 0;  // NaN too
  times = std::min(times, kMaxTimes);
  double out = std::round(static_cast<double>(value) * times);
  return static_cast<std::int32_t>(std::clamp(out, 0.0, kMaxTimes));
}

}  // namespace

double replay_log_growth(int levels_past, const ReplayTuning& t) {
  if (levels_past <= 0) return 0.0;
  // Each level's logarithm is last + (first - last) x settle^(i - 1); summed over i = 1..n.
  const double n = static_cast<double>(levels_past);
  const double first = std::log(t.growth_first), last = std::log(t.growth_last);
  // Closed form of 1 + r + r^2 and so on for n terms: r = 0.96 and n = 2 give 1.96. A rate of 1
  // would divide by zero, so n is used.
  const double settled = t.settle_rate < 1.0 ? (1.0 - std::pow(t.settle_rate, n)) / (1.0 - t.settle_rate) : n;
  return last * n + (first - last) * settled;
}

double replay_strength_times(int levels_past, double layout_strength, double last_strength, const ReplayTuning& t) {
  if (levels_past < 0 || !(layout_strength > 0) || !(last_strength > 0)) return 1.0;
  // In logarithms, so that a level far past the last layout saturates instead of overflowing.
  const double log_target = std::log(last_strength * t.first_step) + replay_log_growth(levels_past, t);
  // Example: level 0 past, layout 50, last layout 100 gives 120 / 50 = 2.4. A layout already above
  // the target keeps factor 1.
  return std::max(1.0, std::exp(std::min(log_target - std::log(layout_strength), std::log(kMaxTimes))));
}

double replay_boss_strength_times(int levels_past, double fielded_strength, double last_strength,
                                  const ReplayTuning& t) {
  // Dividing the fielded strength by boss_step raises the factor by that same step.
  return replay_strength_times(levels_past, fielded_strength / t.boss_step, last_strength, t);
}

void scale_fighting_values(Unit& unit, double health_times, double damage_times) {
  unit.health = scaled(unit.health, health_times);
  // The maximum becomes the current health, so scale a unit before it has been hurt.
  unit.max_health = unit.health;
  unit.damage = scaled(unit.damage, damage_times);
}

void strengthen_layout(GameObject& root, double damage_times) {
  if (!(damage_times > 1.0)) return;
  ManageLevel* level = root.get<ManageLevel>();
  if (!level) return;
  auto strengthen = [&](auto& list) {
    for (auto& h : list)
      if (auto* unit = h.get()) scale_fighting_values(*unit, 1.0, damage_times);
  };
  strengthen(level->list_monster);
  strengthen(level->list_warrior);
}

}  // namespace mf::extras
