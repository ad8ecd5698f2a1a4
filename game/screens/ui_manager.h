#pragma once
// The game screen: level label, coin balance, the shop with its two buy buttons in their coin
// and rewarded-ad forms, the Fight button, the result panels and the other panels. It keeps the
// coins earned in the current level's fight.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/hooks/game_hooks.h"
#include "game/progress/progress.h"
#include "data/unit_kinds.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class GameController;
class Image;
class Label;
class MeshRenderer;
class ParticleEffect;

class UiManager : public Component {
 public:
  // The names that leave the program; scripts, logs and the scene builders use them as they are,
  // whatever the code around them is called.
  struct Names {
    // operations the buttons are bound to
    static constexpr const char* kAddMonster = "btn_add_monster";
    static constexpr const char* kAddWarrior = "btn_add_warrior";
    static constexpr const char* kAddMonsterWithAd = "btn_add_monster_ads";
    static constexpr const char* kAddWarriorWithAd = "btn_add_warrior_ads";
    static constexpr const char* kFight = "btn_fight";
    static constexpr const char* kRetry = "btn_retry";
    static constexpr const char* kNext = "btn_next";
    static constexpr const char* kOpenCardPanel = "btn_open_card_panel";
    static constexpr const char* kCloseCardPanel = "btn_close_card_panel";
    static constexpr const char* kShowMonsters = "btn_show_monsters";
    static constexpr const char* kShowWarriors = "btn_show_warriors";
    static constexpr const char* kOpenSettings = "btn_open_setting";
    static constexpr const char* kCloseNewMonsterPanel = "btn_close_new_character_monster_panel";
    static constexpr const char* kCloseNewWarriorPanel = "btn_close_new_character_warrior_panel";
    // the UI objects its fields hold, named as the fields were (the dump's "visible" lists them)
    static constexpr const char* kNewMonsterPanel = "new_character_monster_panel";
    static constexpr const char* kNewWarriorPanel = "new_character_warrior_panel";
    static constexpr const char* kCardPanel = "card_panel";
    static constexpr const char* kHeadsUp = "ingame";
    static constexpr const char* kWinPanel = "winpanel";
    static constexpr const char* kLosePanel = "lose_panel";
    static constexpr const char* kFightControls = "game_control";
    static constexpr const char* kRetryButton = "btn_retr";
    static constexpr const char* kCardsButton = "btn_cadre";
    static constexpr const char* kSettingsButton = "btn_setting";
    static constexpr const char* kSettingsPanel = "setting_panel";
    static constexpr const char* kWarriorAdForm = "btn_warrior_ads";
    static constexpr const char* kWarriorCoinForm = "btn_warrior_";
    static constexpr const char* kMonsterAdForm = "btn_monster_ads";
    static constexpr const char* kMonsterCoinForm = "btn_monster_";
    static constexpr const char* kLevelLabel = "level_nbr_txt";
    static constexpr const char* kBalanceLabel = "txt_mmoney";
    static constexpr const char* kMonsterPriceLabel = "txt_coin_monster";
    static constexpr const char* kWarriorPriceLabel = "txt_coin_warrior";
    static constexpr const char* kLoseEarningsLabel = "txt_earning_lose";
    static constexpr const char* kWinEarningsLabel = "txt_earning_win";
    static constexpr const char* kMonsterCards = "scroll_monster";
    static constexpr const char* kWarriorCards = "scroll_warrior";
    static constexpr const char* kMonsterTabLine = "line_monster";
    static constexpr const char* kWarriorTabLine = "line_warrior";
    static constexpr const char* kSaveNotice = "save_notice";
  };

  Handle<GameObject> new_character_monster_panel;
  Handle<GameObject> new_character_warrior_panel;
  Handle<GameObject> card_panel;
  Handle<GameObject> ingame;        // heads-up group, hidden when a result panel opens
  Handle<GameObject> winpanel;
  Handle<GameObject> lose_panel;
  Handle<GameObject> game_control;  // pre-fight controls (shop, Fight button)
  Handle<GameObject> btn_retr;      // retry, shown when the fight starts
  Handle<GameObject> btn_cadre;     // opens the card panel
  Handle<GameObject> btn_setting;   // opens the settings
  Handle<GameObject> setting_panel;
  Handle<GameObject> btn_warrior_ads;  // rewarded-ad form of the warrior buy button
  Handle<GameObject> btn_warrior_;     // coin form of the warrior buy button
  Handle<GameObject> btn_monster_ads;  // rewarded-ad form of the monster buy button
  Handle<GameObject> btn_monster_;     // coin form of the monster buy button
  Handle<Label> level_nbr_txt;
  Handle<Label> txt_mmoney;        // coin balance
  Handle<Label> txt_coin_monster;  // monster price
  Handle<Label> txt_coin_warrior;  // warrior price
  Handle<Label> txt_earning_lose;
  Handle<Label> txt_earning_win;
  Handle<GameController> gamecontroller_script;  // the board (handed by the scene)
  Handle<MeshRenderer> cadre_mesh;               // the board's mesh, off during the fight
  Handle<GameObject> scroll_monster;
  Handle<GameObject> scroll_warrior;
  Handle<Image> line_monster;
  Handle<Image> line_warrior;
  Handle<ParticleEffect> confetti;
  Handle<Progress> progress;  // the scene's wallet and match (set up with the scene)
  Handle<GameHooks> hooks;    // the scene's sounds and ad calls
  // Shown while the store refuses to save: the action the player tried did not happen.
  Handle<Label> save_notice;
  static constexpr const char* kSaveNoticeText = "Your progress cannot be saved right now: nothing was changed";
  static constexpr float kSaveNoticeSeconds = 4.0f;  // how long the notice stays after a refusal
  // Haptic ticks asked for since the scene loaded (read by the automation interface and tests).
  int vibrate_requests = 0;

  void awake() override;
  void start() override;
  void on_destroy() override;

  // --- Shop ---
  void manage_coins_start();
  void btn_add_monster();
  void btn_add_warrior();
  void btn_add_monster_ads();
  void btn_add_warrior_ads();
  void complete_ads_video_monster(bool completed);
  void complete_ads_video_warrior(bool completed);
  // Coins to the balance (the balance label follows the wallet's change event).
  void increase_money(int n);
  // Coins earned in this level so far (the match keeps them).
  int total_coin_in_level() const;

  // --- Fight and results ---
  // Hides the pre-fight controls and the board mesh, then both armies pick their first opponents.
  void btn_fight();
  // Confetti and "win"; raises the stored level, writes "+<coins>M" and opens the win panel
  // after kWinPanelDelay.
  void show_win();
  // "lose"; writes "+<coins>M" and opens the lose panel after kLosePanelDelay.
  void show_lose();
  // Interstitial, "button", and the scene again (the board comes back from the store).
  void btn_retry();
  // One more level up, and the scene again.
  void btn_next();
  static constexpr float kWinPanelDelay = 2.5f;   // seconds
  static constexpr float kLosePanelDelay = 1.5f;  // seconds

  // --- Panels ---
  // Each opens its panel and holds the board's input off (game_run = false) until it closes.
  void show_panel_new_character_monster();
  void show_panel_new_character_warrior();
  void show_unlock_panel(Family f);
  void btn_close_new_character_monster_panel();
  void btn_close_new_character_warrior_panel();
  // The card panel and its two tabs (monsters, warriors), and the settings panel.
  void btn_open_card_panel();
  void btn_close_card_panel();
  void btn_show_monsters();
  void btn_show_warriors();
  void btn_open_setting();

  // --- Haptics ---
  void vibrate();

  // Every UI object the screen's fields hold, by field name in field order: the object fields,
  // the labels' and the underline images' objects. An image that is switched off, and an
  // unassigned field, give nullptr. For the automation dump.
  std::vector<std::pair<std::string_view, GameObject*>> object_fields() const;

 private:
  RoutineId notice_routine_ = 0;
  void show_ad_form_if_short(int balance, int price, Handle<GameObject>& ad_form, Handle<GameObject>& coin_form);
  void show_balance();  // the one writer of txt_mmoney
  void show_save_notice();
  void buy(Family f);
  void buy_with_ad(Family f);
  void complete_ad_purchase(Family f, bool completed);
  void on_result(MatchResult result);
  void set_board_input(bool on);
  void expose_result_operations();
  void expose_panel_operations();
};

}  // namespace mf
