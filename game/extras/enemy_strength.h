#pragma once
// The enemy made stronger than its layout says: on the levels past the last layout
// (game/board/level_choice.h), and the boss of a boss level (game/extras/boss_level.h).
//
// Past the last layout the game replays the last ten, while the player's army has kept
// growing; met as written, they would be free wins. So each replayed level is made a step
// stronger than the last layout, and a share more for every level after that:
//
//   target(n) = last x first_step x growth(1) x ... x growth(n)   n = levels past the last layout
//
// The share per level starts at growth_first and settles towards growth_last (by settle_rate a
// level, in logarithms): the bots' coins grow fast in the first rounds past the last layout, then
// slower, and a growth fixed at the first rounds' pace walls the player a few rounds later.
//
// A boss level past the last layout plays its layout with the boss and escort it sets, but takes
// its strength from the same line: its army as fielded (the boss's health, the escort less the
// dropped) is made boss_step times target(n). So the last layout's boss settings shape only its
// own boss level, and the replayed boss levels, which meet richer players, keep to the climb.
//
// where strength is what scenes/game/level_trials.h measures (health x damage). The enemy's
// damage grows by target / layout, never by less than 1; its health stays as written. A fight
// pays per hit, so more health would pay the player in step with the enemy's growth and the
// climb would never catch up. The layouts keep their kinds and order, so the replayed levels
// keep their variety and their sawtooth.

#include <cstdint>

#include "game/extras/boss_level.h"
#include "platform/object.h"

namespace mf {
class Unit;
}

namespace mf::extras {

struct ReplayTuning {
  double first_step = 1.2;
  double growth_first = 1.09;
  double growth_last = 1.015;
  double settle_rate = 0.96;
  double boss_step = 1.06;
};

// On a layout's root, set where the layout is built from its data.
class LayoutPlan : public Component {
 public:
  BossTuning boss;           // when the layout plays a boss level
  double strength = 0;       // what its army is worth (any unit of measure; the same for all three)
  double boss_strength = 0;  // what it is worth as a boss level fields it (boss and escort)
  double last_strength = 0;  // what the last layout's is worth
};

// The product growth(1) x ... x growth(n) above, as a logarithm (0 for n <= 0).
double replay_log_growth(int levels_past, const ReplayTuning& tuning = {});

// How much stronger (health x damage) than its layout the level `levels_past` levels past the
// last layout is (0: the first level after it). At least 1; 1 before the last layout.
double replay_strength_times(int levels_past, double layout_strength, double last_strength,
                             const ReplayTuning& tuning = {});

// The same for a boss level past the last layout, whose army as the boss level fields it is worth
// `fielded_strength`: it is made boss_step times as strong as the levels around it.
double replay_boss_strength_times(int levels_past, double fielded_strength, double last_strength,
                                  const ReplayTuning& tuning = {});

// Health and damage never grow past this, so that hits on a unit at the limit cannot overflow.
inline constexpr std::int32_t kMaxFightingValue = 1'000'000'000;

// Multiplies the unit's health (and its maximum) and its damage, within kMaxFightingValue.
void scale_fighting_values(Unit& unit, double health_times, double damage_times);

// Multiplies the damage of every enemy unit of a placed layout (its ManageLevel lists).
void strengthen_layout(GameObject& layout_root, double damage_times);

}  // namespace mf::extras
