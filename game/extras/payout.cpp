#include "game/extras/payout.h"

#include "game/progress/game_manager.h"
#include "game/screens/ui_manager.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace mf::extras {

namespace {
void coin_form_if_affordable(int balance, int price, Handle<GameObject>& ad_form, Handle<GameObject>& coin_form) {
  if (balance < price) return;
  if (GameObject* ad = ad_form.get()) ad->set_active(false);
  if (GameObject* coin = coin_form.get()) coin->set_active(true);
}
}  // namespace

void pay_coins(int coins) {
  if (coins <= 0) return;
  UiManager* ui = UiManager::instance.get();
  if (!ui) {
    PlayerPrefs::set_int(GameManager::kCoinKey, PlayerPrefs::get_int(GameManager::kCoinKey) + coins);
    return;
  }
  ui->increase_money(coins);
  int balance = PlayerPrefs::get_int(GameManager::kCoinKey);
  coin_form_if_affordable(balance, PlayerPrefs::get_int(GameManager::kCoinMonsterKey), ui->btn_monster_ads, ui->btn_monster_);
  coin_form_if_affordable(balance, PlayerPrefs::get_int(GameManager::kCoinWarriorKey), ui->btn_warrior_ads, ui->btn_warrior_);
  ui->manage_coins_start();
}

bool give_unit(bool warrior, int kind) {
  for (int cell = 0; cell < GameManager::kSavedCells; ++cell) {
    if (PlayerPrefs::get_int(GameManager::monster_key(cell)) != 0) continue;
    if (PlayerPrefs::get_int(GameManager::warrior_key(cell)) != 0) continue;
    PlayerPrefs::set_int(warrior ? GameManager::warrior_key(cell) : GameManager::monster_key(cell), kind);
    SceneManager::load(SceneManager::active_build_index());
    return true;
  }
  return false;
}

}  // namespace mf::extras
