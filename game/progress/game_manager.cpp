#include "game/progress/game_manager.h"

#include "game/extras/extras_keys.h"
#include "game/progress/saturating.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace mf {

Handle<GameManager> GameManager::instance;

void GameManager::awake() {
  if (instance) {
    destroy(object());
  } else {
    instance = Handle<GameManager>(this);
    SceneManager::dont_destroy_on_load(object());
  }
  // Both the keeper and a doomed newcomer run it: after a reset the newcomer's scene is the one
  // whose components must find the defaults written before they start.
  write_first_start_defaults();
}

void GameManager::update() {
  if (instance.get() != this) return;
  developer_shortcuts();
}

void GameManager::developer_shortcuts() const {
  if (Input::key_down("u")) {
    set_coin(5000);
    SceneManager::load(SceneManager::active_build_index());
  }
  if (Input::key_down("r")) reset_all();
  if (Input::key_down("m")) {
    int count = saturating_add(highest_warrior_kind(), 1);
    set_highest_warrior_kind(count);
    Debug::log(std::to_string(count));
    SceneManager::load(SceneManager::active_build_index());
  }
  if (Input::key_down("n")) {
    set_level(saturating_add(level(), 1));
    SceneManager::load(SceneManager::active_build_index());
  }
}

int GameManager::level() const { return PlayerPrefs::get_int(kLevelKey); }
void GameManager::set_level(int level) const { PlayerPrefs::set_int(kLevelKey, level); }
int GameManager::coin() const { return PlayerPrefs::get_int(kCoinKey); }
void GameManager::set_coin(int coins) const { PlayerPrefs::set_int(kCoinKey, coins); }
int GameManager::monster_price() const { return PlayerPrefs::get_int(kCoinMonsterKey); }
void GameManager::set_monster_price(int price) const { PlayerPrefs::set_int(kCoinMonsterKey, price); }
int GameManager::warrior_price() const { return PlayerPrefs::get_int(kCoinWarriorKey); }
void GameManager::set_warrior_price(int price) const { PlayerPrefs::set_int(kCoinWarriorKey, price); }
int GameManager::highest_monster_kind() const { return PlayerPrefs::get_int(kCountMonsterKey); }
void GameManager::set_highest_monster_kind(int level) const { PlayerPrefs::set_int(kCountMonsterKey, level); }
int GameManager::highest_warrior_kind() const { return PlayerPrefs::get_int(kCountWarriorKey); }
void GameManager::set_highest_warrior_kind(int level) const { PlayerPrefs::set_int(kCountWarriorKey, level); }
int GameManager::sound() const { return PlayerPrefs::get_int(kSoundKey); }
void GameManager::set_sound(int flag) const { PlayerPrefs::set_int(kSoundKey, flag); }
int GameManager::vibration() const { return PlayerPrefs::get_int(kVibrationKey); }
void GameManager::set_vibration(int flag) const { PlayerPrefs::set_int(kVibrationKey, flag); }
int GameManager::saved_monster(int cell) const { return PlayerPrefs::get_int(monster_key(cell)); }
void GameManager::set_saved_monster(int cell, int level) const { PlayerPrefs::set_int(monster_key(cell), level); }
int GameManager::saved_warrior(int cell) const { return PlayerPrefs::get_int(warrior_key(cell)); }
void GameManager::set_saved_warrior(int cell, int level) const { PlayerPrefs::set_int(warrior_key(cell), level); }

void GameManager::clear_saved_monsters() const {
  for (int cell = 0; cell < kSavedCells; ++cell) set_saved_monster(cell, 0);
}

void GameManager::clear_saved_warriors() const {
  for (int cell = 0; cell < kSavedCells; ++cell) set_saved_warrior(cell, 0);
}

void GameManager::write_first_start_defaults() const {
  if (PlayerPrefs::has_key(kFirstTimeKey)) return;
  // One transaction: a crash halfway through must not leave the marker without the defaults.
  PlayerPrefs::Transaction transaction;
  set_level(0);
  PlayerPrefs::set_int(kFirstTimeKey, 0);
  set_coin(0);
  set_highest_warrior_kind(1);
  set_highest_monster_kind(1);
  set_warrior_price(4);
  set_monster_price(4);
  set_sound(1);
  set_vibration(1);
  clear_saved_monsters();
  clear_saved_warriors();
  set_saved_monster(2, 1);
  set_saved_warrior(12, 1);
}

void GameManager::reset_all() const {
  PlayerPrefs::delete_key(kFirstTimeKey);
  extras::reset_keys();
  SceneManager::load(SceneManager::active_build_index());
}

}  // namespace mf
