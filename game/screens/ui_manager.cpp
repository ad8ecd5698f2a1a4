/*
 * Connects the shop, the unlock panels and the result handling to the wallet, the match and the
 * board. awake() exposes the button operations by name; start() subscribes to the signals and then
 * paints the first labels. A coin purchase runs from its button through buy() to the board, after
 * which the price label and the coin or ad forms are refreshed. The balance label is repainted by
 * the wallet's `changed` signal, so code that alters coins need not touch it. Scene references are
 * handles that may be empty, so they are tested before use.
 */
#include "game/screens/ui_manager.h"

#include "game/board/game_controller.h"
#include "game/screens/unit_cards.h"
#include "game/settings/haptic_tick.h"
#include "platform/render.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace mf {

namespace {
// An empty handle is skipped, so callers can pass fields that the scene leaves unset.
void set_shown(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->set_active(shown);
}
void set_text(const Handle<Label>& label, std::string text) {
  if (Label* l = label.get()) l->text = std::move(text);
}
}  // namespace

void UiManager::awake() {
  expose(Names::kAddMonster, [this] { btn_add_monster(); });
  expose(Names::kAddWarrior, [this] { btn_add_warrior(); });
  expose(Names::kAddMonsterWithAd, [this] { btn_add_monster_ads(); });
  expose(Names::kAddWarriorWithAd, [this] { btn_add_warrior_ads(); });
  expose(Names::kFight, [this] { btn_fight(); });
  expose_result_operations();
  expose_panel_operations();
}

void UiManager::on_destroy() {}

void UiManager::start() {
  if (Progress* p = progress.get()) {
    // Connected before manage_coins_start() paints the labels, so later changes of the balance
    // reach show_balance() without polling.
    p->wallet().changed.connect(*this, [this](const Wallet&) { show_balance(); });
    p->wallet().refused.connect(*this, [this] { show_save_notice(); });
    p->match().decided.connect(*this, [this](MatchResult r) { on_result(r); });
  }
  if (GameController* board = gamecontroller_script.get()) {
    board->new_kind_reached.connect(*this, [this](Family f) { show_unlock_panel(f); });
    board->highlight_moved.connect(*this, [this] { vibrate(); });
  }
  AdHooks::call(ads_of(hooks).show_smart_banner);
  int level = progress ? progress->match().level() : 0;
  // The match counts levels from zero: level 0 reads "LEVEL1". Widening before the addition keeps
  // the largest int from overflowing.
  set_text(level_nbr_txt, "LEVEL" + std::to_string(static_cast<long long>(level) + 1));
  manage_coins_start();
}

// --- Shop ---

void UiManager::show_ad_form_if_short(int balance, int price, Handle<GameObject>& ad_form,
                                      Handle<GameObject>& coin_form) {
  // Switches in one direction: a sufficient balance leaves both forms as they are and does not
  // bring the coin form back.
  if (balance < price) {
    set_shown(ad_form, true);
    set_shown(coin_form, false);
  }
}

namespace {
// The parameters are taken by value because the coroutine outlives the call that starts it. The
// object may be destroyed during the wait, so the handle is resolved again afterwards.
Routine hide_after(Handle<GameObject> object, float seconds) {
  co_await wait_seconds(seconds);
  if (GameObject* o = object.get()) o->set_active(false);
}
}  // namespace

void UiManager::show_save_notice() {
  Label* notice = save_notice.get();
  if (!notice) return;
  notice->text = kSaveNoticeText;
  notice->object().set_active(true);
  // Stops the timer of an earlier notice. Otherwise a second refusal, one second after the first,
  // would lose its last second to the older timer.
  if (notice_routine_) stop_routine(notice_routine_);
  notice_routine_ = start_routine(hide_after(notice->object().handle(), kSaveNoticeSeconds));
}

void UiManager::show_balance() {
  if (progress) set_text(txt_mmoney, std::to_string(progress->wallet().balance()));
}

void UiManager::manage_coins_start() {
  if (!progress) return;
  const Wallet& wallet = progress->wallet();
  show_balance();
  int balance = wallet.balance();
  int monster_price = wallet.price(Family::melee);
  // The price is written only when the coin form stays in use; a family that is too expensive gets
  // its ad form instead.
  if (balance < monster_price) show_ad_form_if_short(balance, monster_price, btn_monster_ads, btn_monster_);
  else set_text(txt_coin_monster, std::to_string(monster_price));
  int warrior_price = wallet.price(Family::ranged);
  if (balance < warrior_price) show_ad_form_if_short(balance, warrior_price, btn_warrior_ads, btn_warrior_);
  else set_text(txt_coin_warrior, std::to_string(warrior_price));
}

void UiManager::btn_add_monster() { buy(Family::melee); }
void UiManager::btn_add_warrior() { buy(Family::ranged); }

// The melee button plays "deploy" before it looks for a free cell, the ranged one after.
void UiManager::buy(Family f) {
  // The tick comes before the checks, so a press that buys nothing is still felt.
  vibrate();
  if (f == Family::melee) sound_of(hooks).play_interface("deploy");
  GameController* board = gamecontroller_script.get();
  // A full board ends the purchase before the wallet is consulted.
  if (!progress || !board || board->list_empty_cadres.empty()) return;
  if (f == Family::ranged) sound_of(hooks).play_interface("deploy");
  Wallet& wallet = progress->wallet();
  if (!wallet.can_afford(f)) return;
  // On failure the price label and both forms keep their state, matching a purchase that did not
  // happen.
  if (!board->place_bought_unit(f, true)) return;
  bool melee = f == Family::melee;
  // Read after the placement, so the label shows the price of the next unit, not the one just
  // paid.
  set_text(melee ? txt_coin_monster : txt_coin_warrior, std::to_string(wallet.price(f)));
  Family other = melee ? Family::ranged : Family::melee;
  auto& own_ads = melee ? btn_monster_ads : btn_warrior_ads;
  auto& own_coins = melee ? btn_monster_ : btn_warrior_;
  auto& other_ads = melee ? btn_warrior_ads : btn_monster_ads;
  auto& other_coins = melee ? btn_warrior_ : btn_monster_;
  // Both families draw on one balance, so a purchase of one can put the other out of reach. If 10
  // coins become 6 and the melee price goes from 4 to 132, melee changes to its ad form while
  // ranged, still at 4, keeps its coin form.
  show_ad_form_if_short(wallet.balance(), wallet.price(f), own_ads, own_coins);
  show_ad_form_if_short(wallet.balance(), wallet.price(other), other_ads, other_coins);
}

void UiManager::btn_add_monster_ads() { buy_with_ad(Family::melee); }
void UiManager::btn_add_warrior_ads() { buy_with_ad(Family::ranged); }

void UiManager::buy_with_ad(Family f) {
  vibrate();
  GameController* board = gamecontroller_script.get();
  // Tested before the ad is requested, so a full board shows no ad.
  if (!board || board->list_empty_cadres.empty()) return;
  sound_of(hooks).play_interface("deploy");
  AdHooks::call(ads_of(hooks).show_reward_ad);
  complete_ad_purchase(f, true);
}

void UiManager::complete_ads_video_monster(bool completed) { complete_ad_purchase(Family::melee, completed); }
void UiManager::complete_ads_video_warrior(bool completed) { complete_ad_purchase(Family::ranged, completed); }

void UiManager::complete_ad_purchase(Family f, bool completed) {
  GameController* board = gamecontroller_script.get();
  // An unfinished ad places nothing.
  if (!completed || !board) return;
  // Passes false where buy() passes true, and refreshes no price label or form afterwards.
  board->place_bought_unit(f, false);
}

void UiManager::increase_money(int n) {
  // The label follows through the `changed` signal; coins the store refuses stay pending in the
  // wallet and still count in the balance shown.
  if (progress) progress->wallet().earn(n);
}

int UiManager::total_coin_in_level() const { return progress ? progress->match().total_coin_in_level() : 0; }

// --- Fight and results: ui_manager_results.cpp ---

// --- Panels ---

void UiManager::set_board_input(bool on) {
  // There is no separate input flag here: the match's running state is what gets switched.
  if (progress) progress->match().set_running(on);
}

void UiManager::show_panel_new_character_monster() { show_unlock_panel(Family::melee); }
void UiManager::show_panel_new_character_warrior() { show_unlock_panel(Family::ranged); }

void UiManager::show_unlock_panel(Family f) {
  Handle<GameObject>& panel = f == Family::melee ? new_character_monster_panel : new_character_warrior_panel;
  // Stops the match before the panel appears. Nothing in this method starts it again, so whatever
  // closes the panel has to.
  set_board_input(false);
  sound_of(hooks).play_interface("upgrade");
  set_shown(panel, true);
  if (panel)
    if (auto* showcase = panel->get<UnlockShowcase>()) showcase->show_unlock();
}

// Pairs each outside name with the object behind its field. An empty field keeps its entry with a
// null pointer, so callers must test the pointer; the objects remain owned by the scene.
std::vector<std::pair<std::string_view, GameObject*>> UiManager::object_fields() const {
  auto object = [](const Handle<GameObject>& h) { return h.get(); };
  auto label = [](const Handle<Label>& h) { return h ? &h->object() : nullptr; };
  // A disabled image is reported as null even though its object exists, so a tab line counts as
  // present only while it is drawn.
  auto image = [](const Handle<Image>& h) { return h && h->enabled() ? &h->object() : nullptr; };
  return {
      {Names::kNewMonsterPanel, object(new_character_monster_panel)},
      {Names::kNewWarriorPanel, object(new_character_warrior_panel)},
      {Names::kCardPanel, object(card_panel)},
      {Names::kHeadsUp, object(ingame)},
      {Names::kWinPanel, object(winpanel)},
      {Names::kLosePanel, object(lose_panel)},
      {Names::kFightControls, object(game_control)},
      {Names::kRetryButton, object(btn_retr)},
      {Names::kCardsButton, object(btn_cadre)},
      {Names::kSettingsButton, object(btn_setting)},
      {Names::kSettingsPanel, object(setting_panel)},
      {Names::kWarriorAdForm, object(btn_warrior_ads)},
      {Names::kWarriorCoinForm, object(btn_warrior_)},
      {Names::kMonsterAdForm, object(btn_monster_ads)},
      {Names::kMonsterCoinForm, object(btn_monster_)},
      {Names::kLevelLabel, label(level_nbr_txt)},
      {Names::kBalanceLabel, label(txt_mmoney)},
      {Names::kMonsterPriceLabel, label(txt_coin_monster)},
      {Names::kWarriorPriceLabel, label(txt_coin_warrior)},
      {Names::kLoseEarningsLabel, label(txt_earning_lose)},
      {Names::kWinEarningsLabel, label(txt_earning_win)},
      {Names::kMonsterCards, object(scroll_monster)},
      {Names::kWarriorCards, object(scroll_warrior)},
      {Names::kMonsterTabLine, image(line_monster)},
      {Names::kWarriorTabLine, image(line_warrior)},
      {Names::kSaveNotice, label(save_notice)},
  };
}

// --- Haptics ---

void UiManager::vibrate() {
  // Counts requests, whether or not haptic_tick() produces a vibration.
  ++vibrate_requests;
  haptic_tick();
}

}  // namespace mf
