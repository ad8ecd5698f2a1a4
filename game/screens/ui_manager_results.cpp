// The game screen's fight and result flow: the Fight button, the win and lose routines with their
// panels, and the retry and next buttons, which both reload the scene.
#include <string>

#include "game/battle/enemies.h"
#include "game/battle/players.h"
#include "game/board/game_controller.h"
#include "game/screens/ui_manager.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace mf {

namespace {

void set_shown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->set_active(shown);
}

std::string earnings_text(int coins) { return "+" + std::to_string(coins) + "M"; }

void reload_active_scene() { SceneManager::load(SceneManager::active_build_index()); }

// The deciding hit pays its coins right after the decision; the label is written again when the
// panel opens so that it shows every coin the fight earned.
Routine open_panel_after(UiManager& ui, float seconds, Handle<GameObject> panel, Handle<Label> earnings) {
  co_await wait_seconds(seconds);
  if (Label* label = earnings.get()) label->text = earnings_text(ui.total_coin_in_level());
  set_shown(panel, true);
  set_shown(ui.ingame, false);
}

}  // namespace

void UiManager::expose_result_operations() {
  expose(Names::kRetry, [this] { btn_retry(); });
  expose(Names::kNext, [this] { btn_next(); });
}

void UiManager::btn_fight() {
  vibrate();
  set_shown(game_control, false);
  set_shown(btn_retr, true);
  set_shown(btn_cadre, false);
  set_shown(btn_setting, false);
  if (MeshRenderer* mesh = cadre_mesh.get()) mesh->set_enabled(false);
  GameController* board = gamecontroller_script.get();
  if (!board) return;
  if (Players* players = board->players_scripts.get()) players->choose_enemy_for_fight_start();
  if (Enemies* enemies = board->enemies_script.get()) enemies->choose_player_for_fight_start();
}

void UiManager::on_result(MatchResult result) {
  if (result == MatchResult::won) show_win();
  else show_lose();
}

// The match has raised the stored level already when it was decided.
void UiManager::show_win() {
  if (ParticleEffect* effect = confetti.get()) effect->play();
  sound_of(hooks).play_interface("win");
  if (Label* label = txt_earning_win.get()) label->text = earnings_text(total_coin_in_level());
  start_routine(open_panel_after(*this, kWinPanelDelay, winpanel, txt_earning_win));
}

void UiManager::show_lose() {
  sound_of(hooks).play_interface("lose");
  if (Label* label = txt_earning_lose.get()) label->text = earnings_text(total_coin_in_level());
  start_routine(open_panel_after(*this, kLosePanelDelay, lose_panel, txt_earning_lose));
}

void UiManager::btn_retry() {
  AdHooks::call(ads_of(hooks).show_secondary_interstitial);
  sound_of(hooks).play_interface("button");
  reload_active_scene();
}

void UiManager::btn_next() {
  // A level that could not be saved is not skipped: the notice says so and the panel stays.
  if (!progress || !progress->match().advance_level()) return;
  reload_active_scene();
}

}  // namespace mf
