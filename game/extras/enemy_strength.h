#pragma once
// The enemy made stronger than its layout says: on the levels past the last layout
// (game/board/level_choice.h), and the boss of a boss level (game/extras/boss_level.h).
//
// Past the last layout the game replays the last ten, while the player's army has kept
// growing; met as written, they would be free wins. So each replayed level is made as strong as
// the last layout and then a fixed share more for every level past it, every fifth level (but a
// boss level, whose boss is its bump) a little more again:
//
//   target(n) = last x growth^(n + 1) [x fifth_level_times]    n = levels past the last layout
//
// and every enemy unit's health and damage are multiplied by sqrt(target / layout) (strength is
// health x damage), never by less than 1. The layouts keep their kinds, so the replayed levels
// keep their variety; only their size follows the climb.

#include <cstdint>

#include "game/extras/boss_level.h"
#include "platform/object.h"

namespace mf {
class Unit;
}

namespace mf::extras {

struct ReplayTuning {
  double growth_per_level = 1.09;
  double fifth_level_times = 1.15;
};

// On a layout's root, set where the layout is built from its data.
class LayoutPlan : public Component {
 public:
  BossTuning boss;           // when the layout plays a boss level
  double strength = 0;       // what its army is worth (any unit of measure; the same for both)
  double last_strength = 0;  // what the last layout's is worth
};

// How much stronger (health x damage) than its layout level `levels_past` past the last layout
// is (0: the first level after it); `level` is the stored one, for the every-fifth rule. At least 1.
double replay_strength_times(int level, int levels_past, double layout_strength, double last_strength,
                             const ReplayTuning& tuning = {});

// Health and damage never grow past this, so that hits on a unit at the limit cannot overflow.
inline constexpr std::int32_t kMaxFightingValue = 1'000'000'000;

// Multiplies the unit's health (and its maximum) and its damage, within kMaxFightingValue.
void scale_fighting_values(Unit& unit, double health_times, double damage_times);

// Makes every enemy unit of a placed layout (its ManageLevel lists) `strength_times` as strong:
// health and damage each by the square root.
void strengthen_layout(GameObject& layout_root, double strength_times);

}  // namespace mf::extras
