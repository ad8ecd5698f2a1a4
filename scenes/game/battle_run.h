#pragma once
// Plays the game headless the way a sensible player would, for the balance tool and the
// benchmarks: a fresh store, the real game scene, and between fights one of the bot policies
// (scenes/game/bot_policy.h) through the shop's own buttons and the board's own touch drag.
//
//   BattleRun run(seed);
//   while (run.level() < 30) {
//     run.shop();
//     BattleRun::Outcome o = run.fight();   // presses Fight, plays to the result, reloads
//   }
//
// The unlock panels a merge opens are closed at once.

#include <array>
#include <cstdint>
#include <memory>

#include "scenes/game/bot_policy.h"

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

  // What a shopping player sees. Kinds are 0 on a cell without a unit of that family.
  struct Board {
    std::array<int, 15> monster{};
    std::array<int, 15> warrior{};
    int free_cells = 0;
    int coins = 0;
    int price_monster = 0;
    int price_warrior = 0;
  };

  // Opens an engine (store in memory) with the game scene at its first start.
  explicit BattleRun(std::uint64_t seed, BotPolicy policy = BotPolicy::merge);
  ~BattleRun();
  BattleRun(const BattleRun&) = delete;
  BattleRun& operator=(const BattleRun&) = delete;

  void shop();  // the policy's way
  Board board() const;
  void set_coins(int coins);  // the balance, as the developer shortcut sets it
  // Drags cell `from` onto cell `to` (a merge when both hold the same unit); closes any unlock
  // panel it opens.
  void merge(int from, int to);
  // Presses a buy button; true when a unit was bought.
  bool buy(bool monster);
  // Fights the stored level; after the result the scene is reloaded for the next try (the level
  // already raised on a win).
  Outcome fight(double give_up_seconds = 180.0);

  int level() const;  // the stored level, 0 = the first
  int coins() const;
  Engine& engine() { return *engine_; }

 private:
  void close_unlock_panels();
  void settle();
  std::unique_ptr<Engine> engine_;
  BotPolicy policy_;
};

}  // namespace mf
