/*
 * Reads and writes progress straight in the preferences store and holds no copy of any value. Each
 * instance runs awake and relies on the first-start marker to write the defaults once, while
 * update acts only in the kept instance. The developer keys and reset_all change the store first
 * and then load the active scene again, so that its components start from the new values.
 */
#include "game/progress/game_manager.h"

#include "game/progress/saturating.h"
#include "game/progress/switches.h"
#include "game/progress/wallet.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace mf {

void GameManager::awake() {
  SceneManager::keep_first(*this);
  // Both the keeper and a doomed newcomer run it: after a reset the newcomer's scene is the one
  // whose components must find the defaults written before they start.
  write_first_start_defaults();
}

void GameManager::update() {
  // Should a second instance be updated in the same frame, one press of "n" would otherwise raise
  // the level twice.
  if (SceneManager::kept<GameManager>() != this) return;
  developer_shortcuts();
}

void GameManager::developer_shortcuts() const {
  if (Input::key_down("u")) {
    set_coin(5000);
    SceneManager::load(SceneManager::active_build_index());
  }
  if (Input::key_down("r")) reset_all();
  if (Input::key_down("m")) {
    int count = saturating_add(highest_kind(Family::ranged), 1);
    set_highest_kind(Family::ranged, count);
    Debug::log(std::to_string(count));
    SceneManager::load(SceneManager::active_build_index());
  }
  if (Input::key_down("n")) {
    // The running scene's match read its level when it was made, so the reload below is what
    // brings the new level into play. At 2147483647 the level stays there.
    set_level(saturating_add(level(), 1));
    SceneManager::load(SceneManager::active_build_index());
  }
}

int GameManager::level() const { return PlayerPrefs::get_int(kLevelKey); }
void GameManager::set_level(int level) const { PlayerPrefs::set_int(kLevelKey, level); }
int GameManager::coin() const { return PlayerPrefs::get_int(kCoinKey); }
// The setters store what they are given without a range check, so a caller that does arithmetic
// has to limit the result first, as the shortcuts do with saturating_add.
void GameManager::set_coin(int coins) const { PlayerPrefs::set_int(kCoinKey, coins); }
int GameManager::price(Family f) const { return PlayerPrefs::get_int(store_keys::price(f)); }
void GameManager::set_price(Family f, int price) const { PlayerPrefs::set_int(store_keys::price(f), price); }
int GameManager::highest_kind(Family f) const { return PlayerPrefs::get_int(store_keys::highest_kind(f)); }
void GameManager::set_highest_kind(Family f, int kind) const { PlayerPrefs::set_int(store_keys::highest_kind(f), kind); }
int GameManager::sound() const { return PlayerPrefs::get_int(kSoundKey); }
void GameManager::set_sound(int flag) const { PlayerPrefs::set_int(kSoundKey, flag); }
int GameManager::vibration() const { return PlayerPrefs::get_int(kVibrationKey); }
void GameManager::set_vibration(int flag) const { PlayerPrefs::set_int(kVibrationKey, flag); }
int GameManager::saved_unit(Family f, int cell) const { return PlayerPrefs::get_int(store_keys::saved_unit(f, cell)); }
void GameManager::set_saved_unit(Family f, int cell, int kind) const {
  PlayerPrefs::set_int(store_keys::saved_unit(f, cell), kind);
}

void GameManager::clear_saved_board(Family f) const {
  // Writes 0 instead of deleting the keys, since 0 is the stored sign for an empty cell. The other
  // family's units stay.
  for (int cell = 0; cell < kSavedCells; ++cell) set_saved_unit(f, cell, 0);
}

void GameManager::write_first_start_defaults() const {
  // The marker's presence is what counts, not its value, which is written as 0 below.
  if (PlayerPrefs::has_key(kFirstTimeKey)) return;
  // One transaction: a crash halfway through must not leave the marker without the defaults.
  PlayerPrefs::Transaction transaction;
  set_level(0);
  PlayerPrefs::set_int(kFirstTimeKey, 0);
  set_coin(0);
  set_highest_kind(Family::ranged, 1);
  set_highest_kind(Family::melee, 1);
  set_price(Family::ranged, Wallet::kStartPrice);
  set_price(Family::melee, Wallet::kStartPrice);
  set_sound(1);
  set_vibration(1);
  switches::set_music(1);
  // Clearing has to come before the two units are placed, or it would wipe them: a new board holds
  // a kind 1 melee unit in cell 2 and a kind 1 ranged unit in cell 12.
  clear_saved_board(Family::melee);
  clear_saved_board(Family::ranged);
  set_saved_unit(Family::melee, 2, 1);
  set_saved_unit(Family::ranged, 12, 1);
}

void GameManager::reset_all() const {
  PlayerPrefs::delete_key(kFirstTimeKey);
  // Without also_reset just the marker is deleted; level, coins and board keep their old values
  // until the defaults overwrite them.
  if (also_reset) also_reset();
  SceneManager::load(SceneManager::active_build_index());
}

}  // namespace mf
