#pragma once
// Coins and units the rewards around the game pay out, in one place: the balance goes up in the
// store and the screen shows it (the buy buttons go back to their coin forms once affordable).

namespace mf::extras {

void pay_coins(int coins);

// Puts a unit of `kind` on the first cell the saved board has free, saves and reloads the scene
// so the board shows it. `warrior` picks the family. False (and nothing done) when the board
// is full.
bool give_unit(bool warrior, int kind);

}  // namespace mf::extras
