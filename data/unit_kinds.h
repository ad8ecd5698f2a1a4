#pragma once
// The two unit families and their kinds. The kind values are what the saved board stores, so
// they never change: 0 is "no unit", kind k is shown by entry k - 1 of a cell's model set.

#include <cstdint>
#include <string_view>

namespace mf {

// Melee units (monsters) walk to their opponent and strike; ranged units (warriors) stand and
// shoot. A board cell holds at most one unit of either family.
enum class Family { melee, ranged };

inline constexpr Family kFamilies[] = {Family::melee, Family::ranged};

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

// The highest kind of a family: merging two of these gives nothing.
constexpr int top_kind(Family f) { return f == Family::melee ? kMonsterKinds : kWarriorKinds; }
constexpr bool is_kind(Family f, int value) { return value >= 1 && value <= top_kind(f); }

// The family's word where a name leaves the program: the drag's "monster" / "warrior".
constexpr std::string_view family_word(Family f) { return f == Family::melee ? "monster" : "warrior"; }

constexpr int kind_value(monster_type_enum k) { return static_cast<int>(k); }
constexpr int kind_value(warrior_type_enum k) { return static_cast<int>(k); }
constexpr monster_type_enum monster_kind(int value) { return static_cast<monster_type_enum>(value); }
constexpr warrior_type_enum warrior_kind(int value) { return static_cast<warrior_type_enum>(value); }

constexpr bool is_monster_kind(int value) { return is_kind(Family::melee, value); }
constexpr bool is_warrior_kind(int value) { return is_kind(Family::ranged, value); }

}  // namespace mf
