#pragma once
// The keeper of the store's progress keys across scene loads: the first instance survives
// (SceneManager::keep_first; later ones find it with SceneManager::kept<GameManager>()); it
// writes the first-start defaults, resets, and polls the developer shortcuts U, R, M and N.
// Its getters and setters read or write one key at once (for tools and tests); in the game
// scene the coins and the match go through Progress (progress.h), which keeps them in memory.

#include <functional>
#include <string>

#include "game/progress/store_keys.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class GameManager : public Component {
 public:
  // Store keys (the table is store_keys.h).
  static constexpr const char* kFirstTimeKey = store_keys::kFirstTime;
  static constexpr const char* kLevelKey = store_keys::kLevel;
  static constexpr const char* kCoinKey = store_keys::kCoin;
  static constexpr const char* kCoinMonsterKey = store_keys::kCoinMonster;
  static constexpr const char* kCoinWarriorKey = store_keys::kCoinWarrior;
  static constexpr const char* kCountMonsterKey = store_keys::kCountMonster;
  static constexpr const char* kCountWarriorKey = store_keys::kCountWarrior;
  static constexpr const char* kSoundKey = store_keys::kSound;
  static constexpr const char* kVibrationKey = store_keys::kVibration;
  static constexpr int kSavedCells = store_keys::kSavedCells;
  static std::string monster_key(int cell) { return store_keys::saved_unit(Family::melee, cell); }
  static std::string warrior_key(int cell) { return store_keys::saved_unit(Family::ranged, cell); }

  // Deletes the keys kept beside the progress that the reset clears too (the scene sets it: the
  // options' and rewards' keys).
  std::function<void()> also_reset;

  void awake() override;
  void update() override;

  int level() const;
  void set_level(int level) const;
  int coin() const;
  void set_coin(int coins) const;
  int price(Family f) const;
  void set_price(Family f, int price) const;
  int highest_kind(Family f) const;
  void set_highest_kind(Family f, int kind) const;
  int sound() const;
  void set_sound(int flag) const;
  int vibration() const;
  void set_vibration(int flag) const;
  int saved_unit(Family f, int cell) const;
  void set_saved_unit(Family f, int cell, int kind) const;
  void clear_saved_board(Family f) const;  // the family's keys of cells 0..14 -> 0
  void write_first_start_defaults() const;
  // Deletes the first-start marker (and, through also_reset, the keys beside it) and reloads the
  // active scene, whose GameManager then rewrites every default before any other component of
  // that scene starts.
  void reset_all() const;

 private:
  void developer_shortcuts() const;
};

}  // namespace mf
