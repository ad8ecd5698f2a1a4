#pragma once
// Which level layout a stored level index plays.
//
// Levels 0 .. count-1 play their own layout. Beyond the last one the game goes round the last
// ten layouts (or all of them when there are fewer) for ever, so an endless player keeps
// meeting the hardest armies in turn, each level past the last harder than the one before
// (game/extras/enemy_strength.h). A negative index (an edited store) plays layout 0.

#include <algorithm>

namespace mf {

inline constexpr int kReplayedLayouts = 10;

// -1 when there is no layout at all.
constexpr int layout_for_level(int level, int count) {
  if (count <= 0) return -1;
  if (level < 0) return 0;
  if (level < count) return level;
  int tail = std::min(kReplayedLayouts, count);
  return count - tail + (level - count) % tail;
}

}  // namespace mf
