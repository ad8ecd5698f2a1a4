#pragma once
// What the rewards around the game read of the progress and pay into it, in one place: coins go
// through the scene's wallet, which owns the balance, and the screen follows it (the buy buttons
// go back to their coin forms once affordable). The scene hands each reward panel a Payout with
// its progress, its screen and its board.

#include "game/progress/wallet.h"
#include "platform/handle.h"

namespace mf {
class GameController;
class Progress;
class UiManager;
}  // namespace mf

namespace mf::extras {

// The stored level (0 is the first), as the game manager kept for the run reads it.
int stored_level();

struct Payout {
  Handle<Progress> progress;
  Handle<UiManager> screen;
  Handle<GameController> board;

  // The highest kind of a family reached (1 without a progress).
  int highest_kind(Family f) const;

  // Coins of a claimed reward: they land now or not at all (false when the store refused them or
  // there is no progress).
  bool pay_coins(int coins) const;

  // Writes `also` and a unit of `kind` on the first cell the saved board has free in one
  // transaction, then reloads the scene so the board shows it. False, and nothing written, when
  // the board is full or the store refused.
  bool give_unit(Family f, int kind, const StoreWrites& also) const;

  // Writes of one action through the wallet's transaction; false when they did not land.
  bool commit(const StoreWrites& writes) const;

  // A reward panel holds the board's input off while it is open, as the game's own panels do.
  void hold_board(bool held) const;
};

}  // namespace mf::extras
