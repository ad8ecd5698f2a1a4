#pragma once
// The progress keys of the preferences store. Saved files and scripts read these names, so a
// rename of code never changes them. Only game/progress/ reads or writes them.

#include <string>

#include "data/unit_kinds.h"

namespace mf::store_keys {

inline constexpr const char* kFirstTime = "firsttime_genaral";  // marker: the defaults are written
inline constexpr const char* kLevel = "level_general";          // zero-based current level
inline constexpr const char* kCoin = "coin";                    // balance
inline constexpr const char* kCoinMonster = "coin_monster";     // price of the next melee unit
inline constexpr const char* kCoinWarrior = "coin_warrior";     // price of the next ranged unit
inline constexpr const char* kCountMonster = "count_monster";   // highest melee kind reached
inline constexpr const char* kCountWarrior = "count_warrior";   // highest ranged kind reached
inline constexpr const char* kSound = "sound";
inline constexpr const char* kVibration = "vibration";
inline constexpr const char* kMusic = "music";  // missing counts as on: saves from before it

inline constexpr int kSavedCells = 15;  // cells whose saved-board keys the first start writes

constexpr const char* price(Family f) { return f == Family::melee ? kCoinMonster : kCoinWarrior; }
constexpr const char* highest_kind(Family f) { return f == Family::melee ? kCountMonster : kCountWarrior; }

// The saved board: the kind standing in cell N, 0 for none ("monster_type7", "warrior_type14").
inline std::string saved_unit(Family f, int cell) {
  return (f == Family::melee ? "monster_type" : "warrior_type") + std::to_string(cell);
}

}  // namespace mf::store_keys
