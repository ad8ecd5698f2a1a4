#include "game/screens/ui_manager.h"

#include "game/board/game_controller.h"
#include "game/progress/game_manager.h"
#include "game/screens/ads_hooks.h"
#include "game/screens/sound_hooks.h"
#include "game/screens/unit_cards.h"
#include "game/settings/haptic_tick.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace mf {

Handle<UiManager> UiManager::instance;

namespace {
void set_shown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->set_active(shown);
}
void set_text(const Handle<Label>& label, std::string text) {
  if (Label* l = label.get()) l->text = std::move(text);
}
GameManager* progress() { return GameManager::instance.get(); }
}  // namespace

void UiManager::awake() {
  instance = Handle<UiManager>(this);
  expose("btn_add_monster", [this] { btn_add_monster(); });
  expose("btn_add_warrior", [this] { btn_add_warrior(); });
  expose("btn_add_monster_ads", [this] { btn_add_monster_ads(); });
  expose("btn_add_warrior_ads", [this] { btn_add_warrior_ads(); });
  expose("btn_fight", [this] { btn_fight(); });
  expose_result_operations();
  expose_panel_operations();
}

void UiManager::on_destroy() {
  if (instance.get() == this) instance.reset();
}

void UiManager::start() {
  gamecontroller_script = find_object_of_type<GameController>(true);
  ads_hooks::call(ads_hooks::Show_Available_SmartBanner);
  int level = progress() ? progress()->getlevel() : 0;
  set_text(level_nbr_txt, "LEVEL" + std::to_string(static_cast<long long>(level) + 1));
  manage_coins_start();
}

// --- Shop ---

void UiManager::show_ad_form_if_short(int balance, int price, Handle<GameObject>& ad_form,
                                      Handle<GameObject>& coin_form) {
  if (balance < price) {
    set_shown(ad_form, true);
    set_shown(coin_form, false);
  }
}

void UiManager::manage_coins_start() {
  GameManager* store = progress();
  if (!store) return;
  int balance = store->getcoin();
  set_text(txt_mmoney, std::to_string(balance));
  int monster_price = store->get_actual_coin_monster();
  if (balance < monster_price) show_ad_form_if_short(balance, monster_price, btn_monster_ads, btn_monster_);
  else set_text(txt_coin_monster, std::to_string(monster_price));
  int warrior_price = store->get_actual_coin_warrior();
  if (balance < warrior_price) show_ad_form_if_short(balance, warrior_price, btn_warrior_ads, btn_warrior_);
  else set_text(txt_coin_warrior, std::to_string(warrior_price));
}

void UiManager::btn_add_monster() {
  _vibrate();
  sound_hooks::SoundManager_Play("deploy");
  GameManager* store = progress();
  GameController* board = gamecontroller_script.get();
  if (!store || !board || board->list_empty_cadres.empty()) return;
  int balance = store->getcoin();
  int price = store->get_actual_coin_monster();
  if (balance < price) return;
  board->add_monster_to_scene();
  board->save_details_cadres();
  balance -= price;
  store->setcoin(balance);
  set_text(txt_mmoney, std::to_string(balance));
  price += 128;
  store->set_actual_coin_monster(price);
  set_text(txt_coin_monster, std::to_string(price));
  show_ad_form_if_short(balance, price, btn_monster_ads, btn_monster_);
  show_ad_form_if_short(balance, store->get_actual_coin_warrior(), btn_warrior_ads, btn_warrior_);
}

void UiManager::btn_add_warrior() {
  _vibrate();
  GameManager* store = progress();
  GameController* board = gamecontroller_script.get();
  if (!store || !board || board->list_empty_cadres.empty()) return;
  sound_hooks::SoundManager_Play("deploy");
  int balance = store->getcoin();
  int price = store->get_actual_coin_warrior();
  if (balance < price) return;
  board->add_warrior_to_scene();
  board->save_details_cadres();
  balance -= price;
  store->setcoin(balance);
  set_text(txt_mmoney, std::to_string(balance));
  price += 128;
  store->set_actual_coin_warrior(price);
  set_text(txt_coin_warrior, std::to_string(price));
  show_ad_form_if_short(balance, price, btn_warrior_ads, btn_warrior_);
  show_ad_form_if_short(balance, store->get_actual_coin_monster(), btn_monster_ads, btn_monster_);
}

void UiManager::btn_add_monster_ads() {
  _vibrate();
  GameController* board = gamecontroller_script.get();
  if (!board || board->list_empty_cadres.empty()) return;
  sound_hooks::SoundManager_Play("deploy");
  ads_hooks::call(ads_hooks::ShowAvailableRewardAds);
  Complete_ads_video_mosnter(true);
}

void UiManager::btn_add_warrior_ads() {
  _vibrate();
  GameController* board = gamecontroller_script.get();
  if (!board || board->list_empty_cadres.empty()) return;
  sound_hooks::SoundManager_Play("deploy");
  ads_hooks::call(ads_hooks::ShowAvailableRewardAds);
  Complete_ads_video_warrior(true);
}

void UiManager::Complete_ads_video_mosnter(bool completed) {
  GameController* board = gamecontroller_script.get();
  if (!completed || !board) return;
  board->add_monster_to_scene();
  board->save_details_cadres();
}

void UiManager::Complete_ads_video_warrior(bool completed) {
  GameController* board = gamecontroller_script.get();
  if (!completed || !board) return;
  board->add_warrior_to_scene();
  board->save_details_cadres();
}

void UiManager::increase_money(int n) {
  GameManager* store = progress();
  if (!store) return;
  store->setcoin(store->getcoin() + n);
  set_text(txt_mmoney, std::to_string(store->getcoin()));
}

void UiManager::calcul_total_coin_in_level(int n) { total_coin_in_level += n; }

// --- Fight and results: ui_manager_results.cpp ---

// --- Panels ---

void UiManager::set_board_input(bool on) {
  GameController* board = gamecontroller_script.get();
  if (!board) board = find_object_of_type<GameController>(true);
  if (board) board->game_run = on;
}

void UiManager::show_panel_new_character_monster() {
  set_board_input(false);
  sound_hooks::SoundManager_Play("upgrade");
  set_shown(new_character_monster_panel, true);
  if (new_character_monster_panel)
    if (auto* showcase = new_character_monster_panel->get<NewCharacterMonster>()) showcase->show_unlock_monster();
}

void UiManager::show_panel_new_character_warrior() {
  set_board_input(false);
  sound_hooks::SoundManager_Play("upgrade");
  set_shown(new_character_warrior_panel, true);
  if (new_character_warrior_panel)
    if (auto* showcase = new_character_warrior_panel->get<NewCharacterWarrior>()) showcase->show_unlock_warrior();
}

std::vector<std::pair<std::string_view, GameObject*>> UiManager::object_fields() const {
  auto object = [](const Handle<GameObject>& h) { return h.get(); };
  auto label = [](const Handle<Label>& h) { return h ? &h->object() : nullptr; };
  auto image = [](const Handle<Image>& h) { return h && h->enabled() ? &h->object() : nullptr; };
  return {
      {"new_character_monster_panel", object(new_character_monster_panel)},
      {"new_character_warrior_panel", object(new_character_warrior_panel)},
      {"card_panel", object(card_panel)},
      {"ingame", object(ingame)},
      {"winpanel", object(winpanel)},
      {"lose_panel", object(lose_panel)},
      {"game_control", object(game_control)},
      {"btn_retr", object(btn_retr)},
      {"btn_cadre", object(btn_cadre)},
      {"btn_setting", object(btn_setting)},
      {"setting_panel", object(setting_panel)},
      {"btn_warrior_ads", object(btn_warrior_ads)},
      {"btn_warrior_", object(btn_warrior_)},
      {"btn_monster_ads", object(btn_monster_ads)},
      {"btn_monster_", object(btn_monster_)},
      {"level_nbr_txt", label(level_nbr_txt)},
      {"txt_mmoney", label(txt_mmoney)},
      {"txt_coin_monster", label(txt_coin_monster)},
      {"txt_coin_warrior", label(txt_coin_warrior)},
      {"txt_earning_lose", label(txt_earning_lose)},
      {"txt_earning_win", label(txt_earning_win)},
      {"scroll_monster", object(scroll_monster)},
      {"scroll_warrior", object(scroll_warrior)},
      {"line_monster", image(line_monster)},
      {"line_warrior", image(line_warrior)},
  };
}

// --- Haptics ---

void UiManager::_vibrate() {
  ++vibrate_requests;
  haptic_tick();
}

}  // namespace mf
