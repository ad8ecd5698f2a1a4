#pragma once
// The player's coins: the balance and the price of each family's next unit.
//
// The wallet reads the store once when it is made and then keeps the values in memory; every
// change is written through at once, one write per change (a hit's coins are one write, never a
// read back). Every action that writes more than one key goes through commit(), one store
// transaction, so a crash or a full disk never leaves half an action behind:
//   - buy(): the board with the new unit, the balance less the price and the raised price land
//     together, or nothing changes (the caller places the unit only when it returns true);
//   - earn(): coins of a hit; if the store refuses the write they stay pending in memory and
//     land whole with the next write that succeeds;
//   - commit(): any other action's keys (a merge, a move, a result), with pending coins.
// A refused action emits `refused` (the screen shows a notice); a change emits `changed`.
//
//   Wallet wallet(prefs);
//   wallet.changed.connect(label_owner, [&](const Wallet& w) { label = w.balance(); });
//   if (wallet.buy(Family::melee, write_board_with_new_unit)) place_unit();
//
// Arithmetic saturates at the 32-bit limits; stored values beyond them read as the limit.

#include <functional>

#include "game/progress/signal.h"
#include "data/unit_kinds.h"

namespace mf {

class Prefs;

// Writes of one action, run inside the transaction.
using StoreWrites = std::function<void(Prefs&)>;

class Wallet {
 public:
  // The names that leave the program; logs use them as they are, whatever the code is called.
  struct Names {
    // log lines
    static constexpr const char* kLogRefused = "progress: the store refused an action's writes; nothing of it was kept";
  };

  static constexpr int kStartPrice = 4;    // price of a family's first unit
  static constexpr int kPriceStep = 128;   // added to a family's price by each coin purchase

  explicit Wallet(Prefs& store);
  Wallet(const Wallet&) = delete;
  Wallet& operator=(const Wallet&) = delete;

  int balance() const { return balance_; }
  int price(Family f) const { return f == Family::melee ? monster_price_ : warrior_price_; }
  bool can_afford(Family f) const { return balance_ >= price(f); }
  // Coins earned but not yet in the store (its last write was refused).
  bool pending() const { return pending_; }

  // A purchase with coins; false (nothing written, nothing changed) when the balance is short
  // or the store refused the transaction.
  bool buy(Family f, const StoreWrites& board);
  // Coins earned (saturating); written at once, or kept pending if the store refuses.
  void earn(int coins);
  // Coins earned that must land now or not at all (a claimed prize), with `also` (the claim's
  // own keys) in the same transaction: false, nothing changed, when the store refuses.
  bool earn_now(int coins, const StoreWrites& also = {});
  // Sets the balance (the developer shortcut).
  bool set_balance(int coins);
  // One action's writes in one transaction, with any pending coins; false when it did not land.
  bool commit(const StoreWrites& writes);
  // Writes pending coins, if any, without a notice: the scene is going, and the next one reads
  // the balance from the store. False when they are still pending.
  bool flush();

  Prefs& store() { return store_; }

  Signal<const Wallet&> changed;  // balance or a price changed
  Signal<> refused;               // the store refused an action's writes

 private:
  bool write(const StoreWrites& writes, int balance);
  bool land(int balance, const StoreWrites& also);

  Prefs& store_;
  int balance_ = 0;
  int monster_price_ = kStartPrice;
  int warrior_price_ = kStartPrice;
  bool pending_ = false;
};

}  // namespace mf
