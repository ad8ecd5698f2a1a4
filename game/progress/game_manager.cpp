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
  onstartfirsttime();
}

void GameManager::update() {
  if (instance.get() != this) return;
  developer_shortcuts();
}

void GameManager::developer_shortcuts() const {
  if (Input::key_down("u")) {
    setcoin(5000);
    SceneManager::load(SceneManager::active_build_index());
  }
  if (Input::key_down("r")) resetall();
  if (Input::key_down("m")) {
    int count = saturating_add(get_count_active_warrior(), 1);
    set_count_active_warrior(count);
    Debug::log(std::to_string(count));
    SceneManager::load(SceneManager::active_build_index());
  }
  if (Input::key_down("n")) {
    setLevel(saturating_add(getlevel(), 1));
    SceneManager::load(SceneManager::active_build_index());
  }
}

int GameManager::getlevel() const { return PlayerPrefs::get_int(kLevelKey); }
void GameManager::setLevel(int level) const { PlayerPrefs::set_int(kLevelKey, level); }
int GameManager::getcoin() const { return PlayerPrefs::get_int(kCoinKey); }
void GameManager::setcoin(int coins) const { PlayerPrefs::set_int(kCoinKey, coins); }
int GameManager::get_actual_coin_monster() const { return PlayerPrefs::get_int(kCoinMonsterKey); }
void GameManager::set_actual_coin_monster(int price) const { PlayerPrefs::set_int(kCoinMonsterKey, price); }
int GameManager::get_actual_coin_warrior() const { return PlayerPrefs::get_int(kCoinWarriorKey); }
void GameManager::set_actual_coin_warrior(int price) const { PlayerPrefs::set_int(kCoinWarriorKey, price); }
int GameManager::get_count_active_monster() const { return PlayerPrefs::get_int(kCountMonsterKey); }
void GameManager::set_count_active_monster(int level) const { PlayerPrefs::set_int(kCountMonsterKey, level); }
int GameManager::get_count_active_warrior() const { return PlayerPrefs::get_int(kCountWarriorKey); }
void GameManager::set_count_active_warrior(int level) const { PlayerPrefs::set_int(kCountWarriorKey, level); }
int GameManager::get_sound() const { return PlayerPrefs::get_int(kSoundKey); }
void GameManager::set_sound(int flag) const { PlayerPrefs::set_int(kSoundKey, flag); }
int GameManager::get_vibration() const { return PlayerPrefs::get_int(kVibrationKey); }
void GameManager::set_vibration(int flag) const { PlayerPrefs::set_int(kVibrationKey, flag); }
int GameManager::get_save_monster(int cell) const { return PlayerPrefs::get_int(monster_key(cell)); }
void GameManager::set_save_monster(int cell, int level) const { PlayerPrefs::set_int(monster_key(cell), level); }
int GameManager::get_save_warrior(int cell) const { return PlayerPrefs::get_int(warrior_key(cell)); }
void GameManager::set_save_warrior(int cell, int level) const { PlayerPrefs::set_int(warrior_key(cell), level); }

void GameManager::save_monster_details() const {
  for (int cell = 0; cell < kSavedCells; ++cell) set_save_monster(cell, 0);
}

void GameManager::save_warrior_details() const {
  for (int cell = 0; cell < kSavedCells; ++cell) set_save_warrior(cell, 0);
}

void GameManager::onstartfirsttime() const {
  if (PlayerPrefs::has_key(kFirstTimeKey)) return;
  // One transaction: a crash halfway through must not leave the marker without the defaults.
  PlayerPrefs::Transaction transaction;
  setLevel(0);
  PlayerPrefs::set_int(kFirstTimeKey, 0);
  setcoin(0);
  set_count_active_warrior(1);
  set_count_active_monster(1);
  set_actual_coin_warrior(4);
  set_actual_coin_monster(4);
  set_sound(1);
  set_vibration(1);
  save_monster_details();
  save_warrior_details();
  set_save_monster(2, 1);
  set_save_warrior(12, 1);
}

void GameManager::resetall() const {
  PlayerPrefs::delete_key(kFirstTimeKey);
  extras::reset_keys();
  SceneManager::load(SceneManager::active_build_index());
}

}  // namespace mf
