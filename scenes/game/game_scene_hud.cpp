// The game screen's canvas: the heads-up group with the level label, the balance, the shop's two
// buy buttons in their coin and rewarded-ad forms and the Fight button, and the panels the
// screen opens. Every object a UiManager field holds is named after that field; a button that
// no field holds is named after the operation bound to it.
//
// Initial visibility: the coin forms of the buy buttons and the pre-fight controls are shown;
// the ad forms, the retry button, the result, card, settings and unlock panels are hidden.
#include "game/screens/ui_manager.h"
#include "game/settings/setting_ui.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/game/game_scene_parts.h"
#include "scenes/game/game_scene_settings.h"
#include "scenes/game/game_screen_look.h"
#include "scenes/ui_builder.h"
#include "scenes/ui_shape.h"

namespace mf {

namespace {

// The bottom controls sit above the strip the smart banner takes (150 reference pixels high).
constexpr float kAboveBanner = 190.0f;
using screen_look::kControl;
using screen_look::kPlainButton;
const Vec4 kMonsterButton{0.93f, 0.45f, 0.25f, 1.0f};
const Vec4 kWarriorButton = screen_look::kBlueButton;
const Vec4 kAdButton = screen_look::kGreenButton;
const Vec4 kAdBadge{0.12f, 0.12f, 0.16f, 0.9f};
const Vec4 kFightButton{0.9f, 0.2f, 0.2f, 1.0f};

class HudBuilder : public UiBuilder {
 public:
  HudBuilder(Scene& scene, UiManager& ui, ShapeLayout& shapes) : UiBuilder(scene), ui_(ui), shapes_(shapes) {}

  Image& backdrop(GameObject& o, Vec4 colour, float corner = 0.0f) { return image(o, colour, corner); }

  // An object placed one way in portrait and another in landscape.
  GameObject& shaped(const std::string& name, GameObject& parent, const Placement& portrait, const Placement& landscape) {
    GameObject& o = object(name, parent);
    shapes_.place(o, portrait, landscape);
    return o;
  }

  // A label whose type shrinks when its text would not fit on one line.
  Label& fitted_text(GameObject& o, std::string words, float size, Vec4 colour = Vec4(1.0f)) {
    Label& label = text(o, std::move(words), size, colour);
    auto& fit = o.add<FitText>();
    fit.font_size = size;
    fit.min_size = size * 0.4f;
    return label;
  }

  // A button bound to one of the screen's operations, with a caption.
  Button& button(GameObject& o, const std::string& operation, Vec4 colour, const std::string& caption,
                 float caption_size = 48.0f) {
    Button& b = UiBuilder::button(o, colour, "", caption_size);
    if (!caption.empty()) {
      GameObject& words = at("caption", o, {0.5f, 0.5f}, o.get<RectTransform>()->size_delta - Vec2(16, 0));
      fitted_text(words, caption, caption_size);
    }
    b.bind(ui_.object(), operation);
    return b;
  }

  // A buy button: the unit's picture, and below it the price (coin form) or "FREE" with an ad
  // badge (ad form: a rewarded ad plays before the unit comes).
  GameObject& buy_button(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 offset,
                         const std::string& operation, Vec4 colour, const std::string& picture,
                         Handle<Label>* price) {
    GameObject& o = at(name, parent, anchor, {250, 230}, offset);
    button(o, operation, colour, "");
    Image& icon = backdrop(at("icon", o, {0.5f, 0.0f}, {150, 150}, {0, 10}), Vec4(1.0f));
    icon.sprite = picture;
    icon.raycast_target = false;
    if (price) {
      *price = &fitted_text(at("price", o, {0.5f, 1.0f}, {230, 60}, {0, -8}), "", 44.0f);
      return o;
    }
    text(at("free", o, {0.0f, 1.0f}, {130, 60}, {14, -8}), "FREE", 40.0f);
    GameObject& badge = at("ad_badge", o, {1.0f, 1.0f}, {92, 52}, {-14, -12});
    backdrop(badge, kAdBadge, 14.0f).raycast_target = false;
    text(fill("label", badge), "\xE2\x96\xB6" "AD", 30.0f);
    return o;
  }

  // A hidden panel: a shade over the whole screen that takes every tap, and the card it shows.
  GameObject& panel(const std::string& name, GameObject& parent, const std::string& title, Vec2 card_size,
                    GameObject** card_out = nullptr) {
    GameObject* c = nullptr;
    GameObject& o = screen_look::hidden_panel(*this, name, parent, title, card_size, c);
    if (card_out) *card_out = c;
    return o;
  }

  ShapeLayout& shapes() { return shapes_; }

 private:
  UiManager& ui_;
  ShapeLayout& shapes_;
};

// The top bar: SET and CARDS in the left corner, the balance in the right one, and the level
// between them in a slot of its own, so the two never touch whatever their lengths.
void build_top_bar(HudBuilder& hud, UiManager& ui, GameObject& ingame) {
  const Vec2 corner{kControl, kControl};
  GameObject& setting = hud.shaped(UiManager::Names::kSettingsButton, ingame, {{0, 0}, corner, {30, 40}}, {{0, 0}, corner, {30, 30}});
  hud.button(setting, UiManager::Names::kOpenSettings, kPlainButton, "SET", 40.0f);
  ui.btn_setting = &setting;
  GameObject& cards = hud.shaped(UiManager::Names::kCardsButton, ingame, {{0, 0}, corner, {30, 200}}, {{0, 0}, corner, {190, 30}});
  hud.button(cards, UiManager::Names::kOpenCardPanel, kPlainButton, "CARDS", 30.0f);
  ui.btn_cadre = &cards;

  GameObject& level = hud.shaped(UiManager::Names::kLevelLabel, ingame, {{0, 0}, {450, 120}, {190, 48}},
                                 {{0.5f, 0}, {620, 120}, {0, 36}});
  ui.level_nbr_txt = &hud.fitted_text(level, "", 72.0f);

  const Placement balance_place{{1, 0}, {400, 110}, {-30, 53}};
  GameObject& balance = hud.shaped("balance", ingame, balance_place, {{1, 0}, {400, 110}, {-30, 41}});
  hud.backdrop(balance, {0.0f, 0.0f, 0.0f, 0.45f}, 50.0f);
  hud.backdrop(hud.at("coin", balance, {0.0f, 0.5f}, {70, 70}, {20, 0}), {1.0f, 0.82f, 0.2f, 1.0f}, 35.0f);
  ui.txt_mmoney = &hud.fitted_text(hud.at(UiManager::Names::kBalanceLabel, balance, {1.0f, 0.5f}, {290, 90}, {-20, 0}), "", 56.0f);

  GameObject& retry = hud.at(UiManager::Names::kRetryButton, ingame, {1.0f, 0.0f}, {240, kControl}, {-30, 185});
  hud.button(retry, UiManager::Names::kRetry, kPlainButton, "RETRY", 44.0f);
  retry.set_active(false);
  ui.btn_retr = &retry;
}

// Returns the Fight button.
Button& build_heads_up(HudBuilder& hud, UiManager& ui, GameObject& canvas) {
  GameObject& ingame = hud.fill(UiManager::Names::kHeadsUp, canvas);
  ui.ingame = &ingame;
  build_top_bar(hud, ui, ingame);
  // Shown when the store refused an action (a full disk): the action did not happen.
  GameObject& notice = hud.shaped(UiManager::Names::kSaveNotice, ingame, {{0.5f, 0}, {1000, 80}, {0, 350}}, {{0.5f, 0}, {1000, 80}, {0, 170}});
  hud.backdrop(notice, {0.5f, 0.0f, 0.0f, 0.7f}, 20.0f);
  ui.save_notice = &hud.text(notice, "", 34.0f);
  notice.set_active(false);

  GameObject& control = hud.fill(UiManager::Names::kFightControls, ingame);
  ui.game_control = &control;
  Button& fight = hud.button(hud.at(UiManager::Names::kFight, control, {0.5f, 1.0f}, {380, 150}, {0, -kAboveBanner}),
                             UiManager::Names::kFight, kFightButton, "FIGHT", 72.0f);
  ui.btn_monster_ = &hud.buy_button(UiManager::Names::kMonsterCoinForm, control, {0.0f, 1.0f}, {20, -kAboveBanner}, UiManager::Names::kAddMonster,
                                    kMonsterButton, "monster_1", &ui.txt_coin_monster);
  GameObject& monster_ads = hud.buy_button(UiManager::Names::kMonsterAdForm, control, {0.0f, 1.0f}, {20, -kAboveBanner},
                                           UiManager::Names::kAddMonsterWithAd, kAdButton, "monster_1", nullptr);
  monster_ads.set_active(false);
  ui.btn_monster_ads = &monster_ads;
  ui.btn_warrior_ = &hud.buy_button(UiManager::Names::kWarriorCoinForm, control, {1.0f, 1.0f}, {-20, -kAboveBanner}, UiManager::Names::kAddWarrior,
                                    kWarriorButton, "warrior_1", &ui.txt_coin_warrior);
  GameObject& warrior_ads = hud.buy_button(UiManager::Names::kWarriorAdForm, control, {1.0f, 1.0f}, {-20, -kAboveBanner},
                                           UiManager::Names::kAddWarriorWithAd, kAdButton, "warrior_1", nullptr);
  warrior_ads.set_active(false);
  ui.btn_warrior_ads = &warrior_ads;
  return fight;
}

// The result panels' cards: the earnings line under the title, the exits below it.
constexpr Vec2 kWinCard{960, 900};
constexpr Vec2 kLoseCard{960, 780};
constexpr Vec2 kUnlockCard{960, 900};
constexpr Vec2 kSettingCard{960, 790};

void build_result_panels(HudBuilder& hud, UiManager& ui, GameObject& canvas) {
  GameObject* card = nullptr;
  GameObject& win = hud.panel(UiManager::Names::kWinPanel, canvas, "VICTORY", kWinCard, &card);
  ui.winpanel = &win;
  ui.txt_earning_win = &hud.text(hud.at(UiManager::Names::kWinEarningsLabel, *card, {0.5f, 0.0f}, {800, 120}, {0, 160}), "", 96.0f);
  // The win panel's exits are the spin bar's claim and no-thanks buttons (they keep the level the
  // win has already raised); Next lives on the lose panel, where it skips the lost level.

  GameObject& lose = hud.panel(UiManager::Names::kLosePanel, canvas, "DEFEAT", kLoseCard, &card);
  ui.lose_panel = &lose;
  ui.txt_earning_lose = &hud.text(hud.at(UiManager::Names::kLoseEarningsLabel, *card, {0.5f, 0.0f}, {800, 120}, {0, 160}), "", 96.0f);
  hud.button(hud.at(UiManager::Names::kRetry, *card, {0.5f, 0.0f}, {440, 160}, {0, 310}), UiManager::Names::kRetry, kPlainButton, "RETRY", 64.0f);
  hud.button(hud.at(UiManager::Names::kNext, *card, {0.5f, 0.0f}, {440, kControl}, {0, 510}), UiManager::Names::kNext, kAdButton, "SKIP LEVEL",
             52.0f);
}

void build_card_panel(HudBuilder& hud, UiManager& ui, GameObject& canvas) {
  GameObject& cards = hud.panel(UiManager::Names::kCardPanel, canvas, "UNITS", {1000, 1600});
  ui.card_panel = &cards;
  GameObject& card = *cards.find_child("card");
  hud.shapes().place(card, {{0.5f, 0.5f}, {1000, 1600}, {0, -75}}, {{0.5f, 0.5f}, {1700, 900}, {0, -75}});
  hud.close_button(card, UiManager::Names::kCloseCardPanel).bind(ui.object(), UiManager::Names::kCloseCardPanel);
  hud.button(hud.at(UiManager::Names::kShowMonsters, card, {0.5f, 0.0f}, {320, kControl}, {-175, 160}), UiManager::Names::kShowMonsters,
             kMonsterButton, "MONSTERS", 40.0f);
  hud.button(hud.at(UiManager::Names::kShowWarriors, card, {0.5f, 0.0f}, {320, kControl}, {175, 160}), UiManager::Names::kShowWarriors,
             kWarriorButton, "WARRIORS", 40.0f);
  ui.line_monster = &hud.backdrop(hud.at(UiManager::Names::kMonsterTabLine, card, {0.5f, 0.0f}, {320, 12}, {-175, 304}), Vec4(1.0f));
  Image& line_warrior = hud.backdrop(hud.at(UiManager::Names::kWarriorTabLine, card, {0.5f, 0.0f}, {320, 12}, {175, 304}), Vec4(1.0f));
  line_warrior.set_enabled(false);
  ui.line_warrior = &line_warrior;
  ui.scroll_monster = &hud.fill(UiManager::Names::kMonsterCards, card);
  GameObject& scroll_warrior = hud.fill(UiManager::Names::kWarriorCards, card);
  scroll_warrior.set_active(false);
  ui.scroll_warrior = &scroll_warrior;
}

void build_panels(HudBuilder& hud, UiManager& ui, GameObject& canvas) {
  build_result_panels(hud, ui, canvas);
  build_card_panel(hud, ui, canvas);

  GameObject* card = nullptr;
  GameObject& settings = hud.panel(UiManager::Names::kSettingsPanel, canvas, "SETTINGS", kSettingCard, &card);
  ui.setting_panel = &settings;
  SettingUi& setting_ui = build_setting_panel(canvas.scene(), settings, card);
  setting_ui.hooks = ui.hooks;
  setting_ui.progress = ui.progress;

  GameObject& new_monster = hud.panel(UiManager::Names::kNewMonsterPanel, canvas, "NEW MONSTER!", kUnlockCard, &card);
  ui.new_character_monster_panel = &new_monster;
  hud.button(hud.at(UiManager::Names::kCloseNewMonsterPanel, *card, {0.5f, 1.0f}, {360, kControl}, {0, -30}),
             UiManager::Names::kCloseNewMonsterPanel, kAdButton, "OK", 64.0f);
  GameObject& new_warrior = hud.panel(UiManager::Names::kNewWarriorPanel, canvas, "NEW WARRIOR!", kUnlockCard, &card);
  ui.new_character_warrior_panel = &new_warrior;
  hud.button(hud.at(UiManager::Names::kCloseNewWarriorPanel, *card, {0.5f, 1.0f}, {360, kControl}, {0, -30}),
             UiManager::Names::kCloseNewWarriorPanel, kAdButton, "OK", 64.0f);
}

}  // namespace

GameHud build_game_hud(Scene& scene, UiManager& ui) {
  GameObject& canvas = scene.create("Canvas");
  canvas.add<Canvas>();
  ShapeLayout& shapes = canvas.add<ShapeLayout>();
  HudBuilder hud(scene, ui, shapes);
  Button& fight = build_heads_up(hud, ui, canvas);
  build_panels(hud, ui, canvas);

  // Over the board, where the player looks when the last enemy falls.
  auto& confetti = scene.create("confetti");
  confetti.transform().local_position = {0.0f, 2.0f, 0.0f};
  ui.confetti = &confetti.add<ParticleEffect>(ParticleKind::Confetti);
  return {&canvas, &shapes, &fight};
}

}  // namespace mf
