#pragma once
// The player's progress: every getter reads one key of the preferences store and every setter
// writes one straight back; nothing is cached. The first instance survives scene loads; it
// writes the first-start defaults and polls the developer shortcuts U, R, M and N.

#include <string>

#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class GameManager : public Component {
 public:
  static Handle<GameManager> instance;

  // Store keys.
  static constexpr const char* kFirstTimeKey = "firsttime_genaral";
  static constexpr const char* kLevelKey = "level_general";
  static constexpr const char* kCoinKey = "coin";
  static constexpr const char* kCoinMonsterKey = "coin_monster";
  static constexpr const char* kCoinWarriorKey = "coin_warrior";
  static constexpr const char* kCountMonsterKey = "count_monster";
  static constexpr const char* kCountWarriorKey = "count_warrior";
  static constexpr const char* kSoundKey = "sound";
  static constexpr const char* kVibrationKey = "vibration";
  static constexpr int kSavedCells = 15;  // cells whose saved-board keys the first start writes
  static std::string monster_key(int cell) { return "monster_type" + std::to_string(cell); }
  static std::string warrior_key(int cell) { return "warrior_type" + std::to_string(cell); }

  void awake() override;
  void update() override;

  int getlevel() const;
  void setLevel(int level) const;
  int getcoin() const;
  void setcoin(int coins) const;
  int get_actual_coin_monster() const;
  void set_actual_coin_monster(int price) const;
  int get_actual_coin_warrior() const;
  void set_actual_coin_warrior(int price) const;
  int get_count_active_monster() const;
  void set_count_active_monster(int level) const;
  int get_count_active_warrior() const;
  void set_count_active_warrior(int level) const;
  int get_sound() const;
  void set_sound(int flag) const;
  int get_vibration() const;
  void set_vibration(int flag) const;
  int get_save_monster(int cell) const;
  void set_save_monster(int cell, int level) const;
  int get_save_warrior(int cell) const;
  void set_save_warrior(int cell, int level) const;

  void save_monster_details() const;  // monster keys of cells 0..14 -> 0
  void save_warrior_details() const;  // warrior keys of cells 0..14 -> 0
  void onstartfirsttime() const;
  // Deletes the first-start marker and reloads the active scene, whose GameManager then
  // rewrites every default before any other component of that scene starts.
  void resetall() const;

 private:
  void developer_shortcuts() const;
};

}  // namespace mf
