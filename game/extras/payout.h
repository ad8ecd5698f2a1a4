#pragma once
// What the rewards around the game read of the progress and pay into it, in one place: coins go
// through the scene's wallet, which owns the balance, and the screen follows it (the buy buttons
// go back to their coin forms once affordable).

#include "game/progress/wallet.h"

namespace mf::extras {

// The stored level (0 is the first) and the highest kind of a family reached.
int stored_level();
int highest_kind(Family f);

// Coins of a claimed reward: they land now or not at all (false when the store refused them or
// the scene has no wallet).
bool pay_coins(int coins);

// Writes `also` and a unit of `kind` on the first cell the saved board has free in one
// transaction, then reloads the scene so the board shows it. False, and nothing written, when
// the board is full or the store refused.
bool give_unit(Family f, int kind, const StoreWrites& also);

// Writes of one action through the wallet's transaction; false when they did not land.
bool commit(const StoreWrites& writes);

}  // namespace mf::extras
