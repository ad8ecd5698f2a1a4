/*
 * Rewards reach the progress through the wallet, and without a progress each payment reports
 * false. pay_coins updates the screen of the running scene, whereas give_unit changes only the
 * saved board and reloads the scene to bring the unit into play.
 */
#include "game/extras/payout.h"

#include "game/board/game_controller.h"
#include "game/progress/game_manager.h"
#include "game/progress/progress.h"
#include "game/progress/store_keys.h"
#include "game/screens/ui_manager.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace mf::extras {

namespace {
void coin_form_if_affordable(const Wallet& wallet, Family f, Handle<GameObject>& ad_form, Handle<GameObject>& coin_form) {
  // The swap goes one way: a family still too dear keeps whichever form it shows.
  if (!wallet.can_afford(f)) return;
  if (GameObject* ad = ad_form.get()) ad->set_active(false);
  if (GameObject* coin = coin_form.get()) coin->set_active(true);
}
}  // namespace

int stored_level() {
  GameManager* g = SceneManager::kept<GameManager>();
  return g ? g->level() : 0;
}

int Payout::highest_kind(Family f) const {
  Progress* p = progress.get();
  return p ? p->highest_kind(f) : 1;
}

bool Payout::pay_coins(int coins) const {
  Progress* p = progress.get();
  if (!p || coins <= 0) return false;
  // The screen is touched only after the coins landed, so a refused payment leaves the buttons as
  // they were.
  if (!p->wallet().earn_now(coins)) return false;
  if (UiManager* ui = screen.get()) {
    coin_form_if_affordable(p->wallet(), Family::melee, ui->btn_monster_ads, ui->btn_monster_);
    coin_form_if_affordable(p->wallet(), Family::ranged, ui->btn_warrior_ads, ui->btn_warrior_);
    ui->manage_coins_start();
  }
  return true;
}

bool Payout::commit(const StoreWrites& writes) const {
  Progress* p = progress.get();
  return p && p->wallet().commit(writes);
}

bool Payout::give_unit(Family f, int kind, const StoreWrites& also) const {
  Progress* p = progress.get();
  if (!p) return false;
  for (int cell = 0; cell < store_keys::kSavedCells; ++cell) {
    // A cell is free only when both families hold 0: with melee/ranged pairs 1/0, 0/2 and 0/0 the
    // unit goes to cell 2.
    if (p->saved_cell(cell) != SavedCell{}) continue;
    bool landed = p->wallet().commit([&](Prefs& store) {
      if (also) also(store);
      store.set_int(store_keys::saved_unit(f, cell), kind);
    });
    // A refused write ends the search; the next free cell is not tried.
    if (!landed) return false;
    SceneManager::load(SceneManager::active_build_index());
    return true;
  }
  return false;
}

void Payout::hold_board(bool held) const {
  if (GameController* b = board.get()) b->set_game_run(!held);
}

}  // namespace mf::extras
