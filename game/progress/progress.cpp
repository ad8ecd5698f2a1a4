/*
 * Builds the scene's wallet and match over the engine's store and reads the other progress keys
 * afresh at each call. The write functions use the store they are handed, so they can take part in
 * a transaction committed through the wallet.
 */
#include "game/progress/progress.h"

#include "game/progress/store_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace mf {

void Progress::awake() {
  wallet_ = std::make_unique<Wallet>(store());
  // The wallet has to exist first: the match keeps a reference to it and reads its level through
  // the wallet's store.
  match_ = std::make_unique<Match>(*wallet_);
}

// The next scene reads the balance from the store: coins still waiting for it would be lost.
void Progress::on_destroy() {
  if (wallet_) wallet_->flush();
}

Prefs& Progress::store() { return Engine::current().prefs(); }

int Progress::highest_kind(Family f) { return store().get_int(store_keys::highest_kind(f)); }
int Progress::stored_level() { return store().get_int(store_keys::kLevel); }
int Progress::sound() { return store().get_int(store_keys::kSound); }
int Progress::vibration() { return store().get_int(store_keys::kVibration); }

SavedCell Progress::saved_cell(int cell) {
  return {store().get_int(store_keys::saved_unit(Family::melee, cell)),
          store().get_int(store_keys::saved_unit(Family::ranged, cell))};
}

void Progress::write_board(Prefs& store, const std::vector<SavedCell>& board) {
  // The index is the cell number, and zeros are written too, which empties cells whose unit has
  // gone. A list of 3 rewrites cells 0 to 2 and leaves the rest.
  for (std::size_t i = 0; i < board.size(); ++i) {
    int n = static_cast<int>(i);
    store.set_int(store_keys::saved_unit(Family::ranged, n), board[i].warrior);
    store.set_int(store_keys::saved_unit(Family::melee, n), board[i].monster);
    if (board[i].monster == 1) Debug::log(Names::kLogFirstMonster);
  }
}

void Progress::write_highest_kind(Prefs& store, Family f, int kind) {
  store.set_int(store_keys::highest_kind(f), kind);
}

}  // namespace mf
