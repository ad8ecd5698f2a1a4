#include "game/extras/payout.h"

#include "game/progress/game_manager.h"
#include "game/progress/progress.h"
#include "game/progress/store_keys.h"
#include "game/screens/ui_manager.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace mf::extras {

namespace {
Progress* scene_progress() { return find_object_of_type<Progress>(true); }

void coin_form_if_affordable(const Wallet& wallet, Family f, Handle<GameObject>& ad_form, Handle<GameObject>& coin_form) {
  if (!wallet.can_afford(f)) return;
  if (GameObject* ad = ad_form.get()) ad->set_active(false);
  if (GameObject* coin = coin_form.get()) coin->set_active(true);
}
}  // namespace

int stored_level() {
  GameManager* g = SceneManager::kept<GameManager>();
  return g ? g->level() : 0;
}

int highest_kind(Family f) {
  Progress* p = scene_progress();
  return p ? p->highest_kind(f) : 1;
}

bool pay_coins(int coins) {
  Progress* p = scene_progress();
  if (!p || coins <= 0) return false;
  if (!p->wallet().earn_now(coins)) return false;
  if (UiManager* ui = find_object_of_type<UiManager>(true)) {
    coin_form_if_affordable(p->wallet(), Family::melee, ui->btn_monster_ads, ui->btn_monster_);
    coin_form_if_affordable(p->wallet(), Family::ranged, ui->btn_warrior_ads, ui->btn_warrior_);
    ui->manage_coins_start();
  }
  return true;
}

bool commit(const StoreWrites& writes) {
  Progress* p = scene_progress();
  return p && p->wallet().commit(writes);
}

bool give_unit(Family f, int kind, const StoreWrites& also) {
  Progress* p = scene_progress();
  if (!p) return false;
  for (int cell = 0; cell < store_keys::kSavedCells; ++cell) {
    if (p->saved_cell(cell) != SavedCell{}) continue;
    bool landed = p->wallet().commit([&](Prefs& store) {
      if (also) also(store);
      store.set_int(store_keys::saved_unit(f, cell), kind);
    });
    if (!landed) return false;
    SceneManager::load(SceneManager::active_build_index());
    return true;
  }
  return false;
}

}  // namespace mf::extras
