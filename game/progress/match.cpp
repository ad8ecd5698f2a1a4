/*
 * Two flags guard the result of one level, while coins and level writes go through the wallet.
 */
#include "game/progress/match.h"

#include "game/progress/saturating.h"
#include "game/progress/store_keys.h"
#include "game/progress/wallet.h"
#include "platform/prefs.h"

namespace mf {

Match::Match(Wallet& wallet) : wallet_(wallet), level_(wallet.store().get_int(store_keys::kLevel)) {}

bool Match::decide(MatchResult result) {
  if (!running_ || decided_) return false;
  // Both flags change before the listeners run, so one that calls decide again gets false.
  running_ = false;
  decided_ = true;
  if (result == MatchResult::won) advance_level();
  decided.emit(result);
  return true;
}

void Match::earn(int coins) {
  total_coin_in_level_ = saturating_add(total_coin_in_level_, coins);
  wallet_.earn(coins);
}

bool Match::advance_level() {
  int next = saturating_add(level_, 1);
  if (!wallet_.commit([next](Prefs& store) { store.set_int(store_keys::kLevel, next); })) return false;
  // The copy in memory follows only a successful write, so it matches what was stored.
  level_ = next;
  return true;
}

}  // namespace mf
