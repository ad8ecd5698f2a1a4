// The game screen's canvas: the heads-up group with the level label, the balance, the shop's two
// buy buttons in their coin and rewarded-ad forms and the Fight button, and the panels the
// screen opens. Every object a UiManager field holds is named after that field; a button that
// no field holds is named after the operation bound to it.
//
// Initial visibility: the coin forms of the buy buttons and the pre-fight controls are shown;
// the ad forms, the retry button, the result, card, settings and unlock panels are hidden.
#include "game/screens/ui_manager.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "scenes/game/game_scene_parts.h"
#include "scenes/game/game_scene_settings.h"
#include "scenes/ui_builder.h"

namespace mf {

namespace {

// The bottom controls sit above the strip the smart banner takes (150 reference pixels high).
constexpr float kAboveBanner = 190.0f;

const Vec4 kPanelShade{0.05f, 0.07f, 0.12f, 0.82f};
const Vec4 kMonsterButton{0.93f, 0.45f, 0.25f, 1.0f};
const Vec4 kWarriorButton{0.25f, 0.55f, 0.93f, 1.0f};
const Vec4 kAdButton{0.35f, 0.75f, 0.3f, 1.0f};
const Vec4 kFightButton{0.9f, 0.2f, 0.2f, 1.0f};
const Vec4 kPlainButton{0.95f, 0.8f, 0.3f, 1.0f};

class HudBuilder : public UiBuilder {
 public:
  HudBuilder(Scene& scene, UiManager& ui) : UiBuilder(scene), ui_(ui) {}

  Image& backdrop(GameObject& o, Vec4 colour, float corner = 0.0f) { return image(o, colour, corner); }

  // A button bound to one of the screen's operations, with a caption.
  Button& button(GameObject& o, const std::string& operation, Vec4 colour, const std::string& caption,
                 float caption_size = 48.0f) {
    Button& b = UiBuilder::button(o, colour, caption, caption_size);
    b.bind(ui_.object(), operation);
    return b;
  }

  // A buy button: the unit's picture, and below it the price (coin form) or "FREE" (ad form).
  GameObject& buy_button(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 offset,
                         const std::string& operation, Vec4 colour, const std::string& picture,
                         Handle<Label>* price) {
    GameObject& o = at(name, parent, anchor, {250, 230}, offset);
    button(o, operation, colour, "");
    Image& icon = backdrop(at("icon", o, {0.5f, 0.0f}, {150, 150}, {0, 10}), Vec4(1.0f));
    icon.sprite = picture;
    icon.raycast_target = false;
    GameObject& line = at(price ? "price" : "free", o, {0.5f, 1.0f}, {230, 60}, {0, -8});
    if (price) {
      *price = &text(line, "", 44.0f);
    } else {
      text(line, "FREE", 40.0f);
    }
    return o;
  }

  // A hidden panel filling the screen over a shade, with a title.
  GameObject& panel(const std::string& name, GameObject& parent, const std::string& title) {
    GameObject& o = fill(name, parent);
    backdrop(o, kPanelShade);
    text(at("title", o, {0.5f, 0.0f}, {900, 140}, {0, 260}), title, 80.0f);
    o.set_active(false);
    return o;
  }

 private:
  UiManager& ui_;
};

void build_heads_up(HudBuilder& hud, UiManager& ui, GameObject& canvas) {
  GameObject& ingame = hud.fill("ingame", canvas);
  ui.ingame = &ingame;

  ui.level_nbr_txt = &hud.text(hud.at("level_nbr_txt", ingame, {0.5f, 0.0f}, {520, 110}, {0, 40}), "", 72.0f);
  GameObject& balance = hud.at("balance", ingame, {1.0f, 0.0f}, {330, 100}, {-30, 45});
  hud.backdrop(balance, {0.0f, 0.0f, 0.0f, 0.45f}, 50.0f);
  hud.backdrop(hud.at("coin", balance, {0.0f, 0.5f}, {70, 70}, {20, 0}), {1.0f, 0.82f, 0.2f, 1.0f}, 35.0f);
  ui.txt_mmoney = &hud.text(hud.at("txt_mmoney", balance, {1.0f, 0.5f}, {220, 90}, {-20, 0}), "", 56.0f);

  GameObject& setting = hud.at("btn_setting", ingame, {0.0f, 0.0f}, {120, 120}, {30, 40});
  hud.button(setting, "btn_open_setting", kPlainButton, "SET", 36.0f);
  ui.btn_setting = &setting;
  GameObject& cards = hud.at("btn_cadre", ingame, {0.0f, 0.0f}, {120, 120}, {30, 180});
  hud.button(cards, "btn_open_card_panel", kPlainButton, "CARDS", 30.0f);
  ui.btn_cadre = &cards;

  GameObject& retry = hud.at("btn_retr", ingame, {1.0f, 0.0f}, {200, 100}, {-30, 170});
  hud.button(retry, "btn_retry", kPlainButton, "RETRY", 40.0f);
  retry.set_active(false);
  ui.btn_retr = &retry;

  GameObject& control = hud.fill("game_control", ingame);
  ui.game_control = &control;
  hud.button(hud.at("btn_fight", control, {0.5f, 1.0f}, {380, 150}, {0, -kAboveBanner}), "btn_fight", kFightButton, "FIGHT",
             72.0f);
  ui.btn_monster_ = &hud.buy_button("btn_monster_", control, {0.0f, 1.0f}, {20, -kAboveBanner}, "btn_add_monster",
                                    kMonsterButton, "monster_1", &ui.txt_coin_monster);
  GameObject& monster_ads = hud.buy_button("btn_monster_ads", control, {0.0f, 1.0f}, {20, -kAboveBanner},
                                           "btn_add_monster_ads", kAdButton, "monster_1", nullptr);
  monster_ads.set_active(false);
  ui.btn_monster_ads = &monster_ads;
  ui.btn_warrior_ = &hud.buy_button("btn_warrior_", control, {1.0f, 1.0f}, {-20, -kAboveBanner}, "btn_add_warrior",
                                    kWarriorButton, "warrior_1", &ui.txt_coin_warrior);
  GameObject& warrior_ads = hud.buy_button("btn_warrior_ads", control, {1.0f, 1.0f}, {-20, -kAboveBanner},
                                           "btn_add_warrior_ads", kAdButton, "warrior_1", nullptr);
  warrior_ads.set_active(false);
  ui.btn_warrior_ads = &warrior_ads;
}

void build_panels(HudBuilder& hud, UiManager& ui, GameObject& canvas) {
  GameObject& win = hud.panel("winpanel", canvas, "VICTORY");
  ui.winpanel = &win;
  ui.txt_earning_win = &hud.text(hud.at("txt_earning_win", win, {0.5f, 0.5f}, {800, 140}, {0, -120}), "", 96.0f);
  // The win panel's exits are the spin bar's claim and no-thanks buttons (they keep the level the
  // win has already raised); Next lives on the lose panel, where it skips the lost level.

  GameObject& lose = hud.panel("lose_panel", canvas, "DEFEAT");
  ui.lose_panel = &lose;
  ui.txt_earning_lose = &hud.text(hud.at("txt_earning_lose", lose, {0.5f, 0.5f}, {800, 140}, {0, -120}), "", 96.0f);
  hud.button(hud.at("btn_retry", lose, {0.5f, 0.5f}, {420, 150}, {0, 200}), "btn_retry", kPlainButton, "RETRY",
             64.0f);
  hud.button(hud.at("btn_next", lose, {0.5f, 0.5f}, {420, 130}, {0, 390}), "btn_next", kAdButton, "SKIP LEVEL",
             52.0f);

  GameObject& cards = hud.panel("card_panel", canvas, "UNITS");
  ui.card_panel = &cards;
  hud.button(hud.at("btn_show_monsters", cards, {0.5f, 0.0f}, {300, 110}, {-170, 420}), "btn_show_monsters",
             kMonsterButton, "MONSTERS", 40.0f);
  hud.button(hud.at("btn_show_warriors", cards, {0.5f, 0.0f}, {300, 110}, {170, 420}), "btn_show_warriors",
             kWarriorButton, "WARRIORS", 40.0f);
  ui.line_monster = &hud.backdrop(hud.at("line_monster", cards, {0.5f, 0.0f}, {300, 12}, {-170, 540}), Vec4(1.0f));
  Image& line_warrior = hud.backdrop(hud.at("line_warrior", cards, {0.5f, 0.0f}, {300, 12}, {170, 540}), Vec4(1.0f));
  line_warrior.set_enabled(false);
  ui.line_warrior = &line_warrior;
  ui.scroll_monster = &hud.fill("scroll_monster", cards, 120.0f);
  GameObject& scroll_warrior = hud.fill("scroll_warrior", cards, 120.0f);
  scroll_warrior.set_active(false);
  ui.scroll_warrior = &scroll_warrior;
  hud.button(hud.at("btn_close_card_panel", cards, {0.5f, 1.0f}, {360, 130}, {0, -80}), "btn_close_card_panel",
             kPlainButton, "CLOSE", 56.0f);

  GameObject& settings = hud.panel("setting_panel", canvas, "SETTINGS");
  ui.setting_panel = &settings;
  build_setting_panel(canvas.scene(), settings);

  GameObject& new_monster = hud.panel("new_character_monster_panel", canvas, "NEW MONSTER!");
  ui.new_character_monster_panel = &new_monster;
  hud.button(hud.at("btn_close_new_character_monster_panel", new_monster, {0.5f, 1.0f}, {360, 130}, {0, -200}),
             "btn_close_new_character_monster_panel", kAdButton, "OK", 64.0f);
  GameObject& new_warrior = hud.panel("new_character_warrior_panel", canvas, "NEW WARRIOR!");
  ui.new_character_warrior_panel = &new_warrior;
  hud.button(hud.at("btn_close_new_character_warrior_panel", new_warrior, {0.5f, 1.0f}, {360, 130}, {0, -200}),
             "btn_close_new_character_warrior_panel", kAdButton, "OK", 64.0f);
}

}  // namespace

void build_game_hud(Scene& scene, UiManager& ui) {
  HudBuilder hud(scene, ui);
  GameObject& canvas = scene.create("Canvas");
  canvas.add<Canvas>();
  build_heads_up(hud, ui, canvas);
  build_panels(hud, ui, canvas);

  // Over the board, where the player looks when the last enemy falls.
  auto& confetti = scene.create("confetti");
  confetti.transform().local_position = {0.0f, 2.0f, 0.0f};
  ui.confetti = &confetti.add<ParticleEffect>(ParticleKind::Confetti);
}

}  // namespace mf
