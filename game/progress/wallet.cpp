/*
 * Mirrors the balance and prices of the store in memory. Purchases, prizes and batched writes go
 * through write(), which runs the caller's writes and the balance in one transaction; members
 * change and `changed` fires after it succeeds. earn() goes the other way: memory moves first, and
 * pending_ records that the store is behind.
 */
#include "game/progress/wallet.h"

#include "game/progress/saturating.h"
#include "game/progress/store_keys.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace mf {

Wallet::Wallet(Prefs& store)
    : store_(store),
      balance_(store.get_int(store_keys::kCoin)),
      monster_price_(store.get_int(store_keys::kCoinMonster)),
      warrior_price_(store.get_int(store_keys::kCoinWarrior)) {}

bool Wallet::write(const StoreWrites& writes, int balance) {
  Prefs::Transaction tx(store_);
  if (writes) writes(store_);
  // commit() passes the unchanged balance_, so without the pending_ test coins that earn() could
  // not store would be left out here.
  if (pending_ || balance != balance_) store_.set_int(store_keys::kCoin, balance);
  if (tx.commit()) return true;
  Debug::warning(Names::kLogRefused);
  refused.emit();
  return false;
}

bool Wallet::commit(const StoreWrites& writes) {
  if (!write(writes, balance_)) return false;
  if (pending_) {
    pending_ = false;
    changed.emit(*this);
  }
  return true;
}

bool Wallet::flush() {
  if (!pending_) return true;
  // Uses its own transaction instead of write(), which would emit `refused` on failure.
  Prefs::Transaction tx(store_);
  store_.set_int(store_keys::kCoin, balance_);
  if (!tx.commit()) return false;
  pending_ = false;
  return true;
}

bool Wallet::buy(Family f, const StoreWrites& board) {
  if (!can_afford(f)) return false;
  // Both values are computed before any write: a balance of 10 and a price of 4 give 6 and 132.
  int balance = saturating_sub(balance_, price(f));
  int raised = saturating_add(price(f), kPriceStep);
  bool landed = write(
      [&](Prefs& store) {
        if (board) board(store);
        store.set_int(store_keys::price(f), raised);
      },
      balance);
  if (!landed) return false;
  balance_ = balance;
  (f == Family::melee ? monster_price_ : warrior_price_) = raised;
  pending_ = false;
  changed.emit(*this);
  return true;
}

void Wallet::earn(int coins) {
  int balance = saturating_add(balance_, coins);
  // Zero coins, or a balance already at the limit, cause no write and no signal.
  if (balance == balance_) return;
  balance_ = balance;
  store_.set_int(store_keys::kCoin, balance_);
  pending_ = !store_.writable();
  changed.emit(*this);
}

bool Wallet::earn_now(int coins, const StoreWrites& also) { return land(saturating_add(balance_, coins), also); }

bool Wallet::set_balance(int balance) { return land(balance, {}); }

bool Wallet::land(int balance, const StoreWrites& also) {
  if (!write(also, balance)) return false;
  balance_ = balance;
  pending_ = false;
  changed.emit(*this);
  return true;
}

}  // namespace mf
