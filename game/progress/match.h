#pragma once
// One level's match: whether the board and the battle are live (the dump's "game_run"), the
// coins the level's fight has earned, and the result, decided once.
//
// `running` is true when the scene opens. Panels hold it off while they are open (hold() and
// resume()); the first army found empty decides the match: decide() stops it for good, raises
// the stored level on a win (one transaction with any pending coins) and emits `decided`.
//
//   match.decided.connect(screen, [&](MatchResult r) { r == MatchResult::won ? win() : lose(); });
//   match.earn(5);  // a paying hit: the level's earnings and the balance grow by 5

#include "game/progress/signal.h"

namespace mf {

class Wallet;

enum class MatchResult { won, lost };

class Match {
 public:
  explicit Match(Wallet& wallet);

  bool running() const { return running_; }
  bool is_decided() const { return decided_; }
  // A panel takes the board's input away and gives it back. Also the automation's switch.
  void set_running(bool on) { running_ = on; }

  // Decides the match once: false (and nothing) while it is not running or already decided.
  bool decide(MatchResult result);

  // Coins of one paying hit, first to the level's earnings, then to the balance.
  void earn(int coins);
  int total_coin_in_level() const { return total_coin_in_level_; }
  // For the screens' own bookkeeping and tests: the level's earnings set outright.
  void set_total_coin_in_level(int coins) { total_coin_in_level_ = coins; }

  // Zero-based current level, read from the store when the match was made.
  int level() const { return level_; }
  // One level up, written at once; false (level unchanged) when the store refused it.
  bool advance_level();

  Wallet& wallet() { return wallet_; }

  Signal<MatchResult> decided;

 private:
  Wallet& wallet_;
  bool running_ = true;
  bool decided_ = false;
  int total_coin_in_level_ = 0;
  int level_ = 0;
};

}  // namespace mf
