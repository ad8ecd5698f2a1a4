#pragma once
// How a bot player spends its coins between fights. The balance tool and the levels checker
// play every level with each kind of player, so the difficulty is judged for more than one.
//
//   merge  (default) merges every equal pair, highest kinds first, then buys while the coins
//          cover a price, and merges again; monsters while they are fewer than twice the
//          warriors, otherwise warriors.
//   fill   a careless player: buys while a cell is free and the coins last, merging only when
//          the board is full and then one pair at a time.
//   save   a patient player: merges every pair, and buys only units that merge at once (the
//          partner of a lone first-kind unit, or two of a family together), keeping the rest
//          of its coins for the next shop. Fewer, higher units earn more per hit.
//
// No policy buys through a rewarded ad or claims the win panel's multiplier.

#include <optional>
#include <string_view>

namespace mf {

enum class BotPolicy { merge, fill, save };

inline constexpr BotPolicy kBotPolicies[] = {BotPolicy::fill, BotPolicy::merge, BotPolicy::save};

std::string_view policy_name(BotPolicy policy);
std::optional<BotPolicy> policy_from_name(std::string_view name);

class BattleRun;

// Spends the coins of `run`'s stored game the policy's way, through the shop's buttons and the
// board's touch drag.
void shop_with(BotPolicy policy, BattleRun& run);

}  // namespace mf
