#pragma once
// The unit kinds of the two families. The values are what the saved board stores, so they
// never change: 0 is "no unit", kind k is shown by entry k - 1 of a cell's model set.

#include <cstdint>

namespace mf {

enum class monster_type_enum : std::int32_t {
  none = 0,
  level_1 = 1, level_2, level_3, level_4, level_5, level_6, level_7, level_8, level_9,
  level_10 = 10,
};

// level_10 exists for symmetry with the monsters; merging never produces it.
enum class warrior_type_enum : std::int32_t {
  none = 0,
  level_1 = 1, level_2, level_3, level_4, level_5, level_6, level_7, level_8, level_9,
  level_10 = 10,
};

inline constexpr int kMonsterKinds = 10;  // kinds 1..10
inline constexpr int kWarriorKinds = 9;   // kinds 1..9

constexpr int kind_value(monster_type_enum k) { return static_cast<int>(k); }
constexpr int kind_value(warrior_type_enum k) { return static_cast<int>(k); }
constexpr monster_type_enum monster_kind(int value) { return static_cast<monster_type_enum>(value); }
constexpr warrior_type_enum warrior_kind(int value) { return static_cast<warrior_type_enum>(value); }

constexpr bool is_monster_kind(int value) { return value >= 1 && value <= kMonsterKinds; }
constexpr bool is_warrior_kind(int value) { return value >= 1 && value <= kWarriorKinds; }

}  // namespace mf
