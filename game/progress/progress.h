#pragma once
// The game scene's progress: the wallet and the match of this load, and the rest of the
// progress keys (highest kinds reached, the saved board). Made first in the scene, after the
// first-start defaults; the board, the armies and the screen are handed it by the scene.
//
// Nothing else in the game touches the store's progress keys.

#include <memory>
#include <optional>

#include "game/progress/match.h"
#include "game/progress/wallet.h"
#include "data/unit_kinds.h"
#include "platform/object.h"

namespace mf {

class Prefs;

// A cell's saved units: the kinds held, 0 for none.
struct SavedCell {
  int monster = 0;
  int warrior = 0;
  int& of(Family f) { return f == Family::melee ? monster : warrior; }
  int of(Family f) const { return f == Family::melee ? monster : warrior; }
  friend bool operator==(const SavedCell&, const SavedCell&) = default;
};

class Progress : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // log lines (the start of the line where more follows)
    static constexpr const char* kLogFirstMonster = "add list monster";
  };

  void awake() override;
  void on_destroy() override;

  Wallet& wallet() { return *wallet_; }
  Match& match() { return *match_; }
  const Match& match() const { return *match_; }

  // Read from the engine's store at each call:
  // the highest kind of a family reached so far ("count_monster", "count_warrior"),
  static int highest_kind(Family f);
  // the sound and vibration switches,
  static int sound();
  static int vibration();
  // the current level (for scene builders, before the match exists),
  static int stored_level();
  // and the saved units of board cell `cell` (0 for none).
  static SavedCell saved_cell(int cell);

  // Writes for a transaction: the whole board, and a new highest kind.
  static void write_board(Prefs& store, const std::vector<SavedCell>& board);
  static void write_highest_kind(Prefs& store, Family f, int kind);

 private:
  static Prefs& store();
  std::unique_ptr<Wallet> wallet_;
  std::unique_ptr<Match> match_;
};

}  // namespace mf
