#pragma once
// Enemy layouts of the levels, read from data/levels.toml, in level order.
//
//   [[level]]                   level 1, then level 2, ...
//   monsters = [1, 1]           kinds of the enemy melee units (1..10), front rank left to right
//   warriors = [2]              kinds of the enemy ranged units (1..9), back rank left to right
//   boss_health = 2.0           optional: on a boss level, times the boss's health (0.5..20)
//   escort_dropped = 3          optional: on a boss level, the weakest units that make room (0..16)
//
// A level needs at least one unit and holds at most kMaxRankSize units per rank.

#include <filesystem>
#include <optional>
#include <vector>

#include "data/data_result.h"

namespace mf {

inline constexpr int kMaxRankSize = 8;

struct LevelLayout {
  std::vector<int> monsters;  // kinds
  std::vector<int> warriors;  // kinds
  // When the layout plays a boss level; unset: the game's own boss tuning.
  std::optional<double> boss_health;
  std::optional<int> escort_dropped;
};

// Reads and checks a levels file.
// The file is read at every call and parsed again only when its bytes changed (data/parsed_files.h).
DataResult<std::vector<LevelLayout>> load_levels(const std::filesystem::path& file);

}  // namespace mf
