#pragma once
// Plays the game headless the way a sensible player would, for the balance tool and the
// benchmarks: a fresh store, the real game scene, and between fights a simple buy-and-merge
// policy through the shop's own buttons and the board's own touch drag.
//
//   BattleRun run(seed);
//   while (run.level() < 30) {
//     run.shop();
//     BattleRun::Outcome o = run.fight();   // presses Fight, plays to the result, reloads
//   }
//
// The policy: merge every pair of equal units (highest kinds first), then buy with coins while
// the balance covers a price and a cell is free, a monster whenever the melee units are fewer
// than twice the ranged ones, otherwise a warrior, otherwise whichever is affordable. No
// rewarded-ad purchases. The unlock panels a merge opens are closed at once.

#include <cstdint>
#include <memory>

namespace mf {

class Engine;

class BattleRun {
 public:
  struct Outcome {
    bool won = false;
    bool decided = false;     // false: no result within the time limit (counted as a loss)
    double seconds = 0;       // game time from Fight to the result
    int coins = 0;            // earned in the fight
  };

  // Opens an engine (store in memory) with the game scene at its first start.
  explicit BattleRun(std::uint64_t seed);
  ~BattleRun();
  BattleRun(const BattleRun&) = delete;
  BattleRun& operator=(const BattleRun&) = delete;

  void shop();
  // Fights the stored level; after the result the scene is reloaded for the next try (the level
  // already raised on a win).
  Outcome fight(double give_up_seconds = 180.0);

  int level() const;  // the stored level, 0 = the first
  int coins() const;
  Engine& engine() { return *engine_; }

 private:
  bool merge_one();
  bool buy_one();
  void close_unlock_panels();
  void settle();
  std::unique_ptr<Engine> engine_;
};

}  // namespace mf
