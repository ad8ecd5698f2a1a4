#pragma once
// Store keys of the options and rewards around the game's rules. They sit beside the progress
// keys and never change what those mean; the developer reset (R) deletes them with the progress,
// so each reads as its default again.

#include <array>

namespace mf::extras {

inline constexpr const char* kBattleSpeedKey = "battle_speed";       // 1 or 2 (times game time)
inline constexpr const char* kLastSeenKey = "last_seen";             // Unix seconds, highest seen
inline constexpr const char* kDailyDayKey = "daily_day";             // day number of the last claim
inline constexpr const char* kDailyStreakKey = "daily_streak";       // 1..7: the day last claimed
inline constexpr const char* kBadgesKey = "kind_badges";             // 1: level badges over units
inline constexpr const char* kPaletteKey = "safe_palette";           // 1: colour-blind-safe teams
inline constexpr const char* kReducedMotionKey = "reduced_motion";   // 1: no shake, fewer effects
inline constexpr const char* kUiScaleKey = "ui_scale";               // 100, 125 or 150 (per cent)
// The ad manager's banner switch: exactly 1 shows no banners. The no-banner purchase writes it.
inline constexpr const char* kRemoveAdKey = "removead";
// The sandbox shop's own record of the no-banner purchase: an account's purchases outlive a
// reset of the progress, so this one is not in the reset list.
inline constexpr const char* kNoAdsPurchaseKey = "shop_no_banner_ads";

inline constexpr std::array kResetKeys{kBattleSpeedKey, kLastSeenKey, kDailyDayKey, kDailyStreakKey,
                                       kBadgesKey,      kPaletteKey,  kReducedMotionKey, kUiScaleKey};

// Deletes every key in kResetKeys.
void reset_keys();

}  // namespace mf::extras
