// The screens of the options and rewards around the game: the battle speed switch on the game
// screen, the options panel (opened from the settings) with the no-banner purchase, its
// confirmation, the welcome back panel and the daily calendar. Every button is named after the
// operation it sends to the "Extras" object, which holds their logic.
#include <functional>

#include "game/extras/away_coins.h"
#include "game/extras/battle_speed.h"
#include "game/extras/daily_reward.h"
#include "game/extras/extras_visible.h"
#include "game/extras/no_banner_ads.h"
#include "game/screens/ui_manager.h"
#include "scenes/game_scene_parts.h"
#include "scenes/ui_builder.h"

namespace mf {

namespace {

const Vec4 kShade{0.05f, 0.07f, 0.12f, 0.88f};
const Vec4 kPlain{0.95f, 0.8f, 0.3f, 1.0f};
const Vec4 kGreen{0.35f, 0.75f, 0.3f, 1.0f};
const Vec4 kGrey{0.45f, 0.47f, 0.52f, 1.0f};
const Vec4 kBlue{0.25f, 0.55f, 0.93f, 1.0f};

class ExtrasBuilder : public UiBuilder {
 public:
  ExtrasBuilder(Scene& scene, GameObject& logic)
      : UiBuilder(scene), logic_(logic), visible_(logic.add<extras::ExtrasVisible>()) {}

  // A hidden panel filling the canvas over a shade, with a title.
  GameObject& panel(const std::string& name, GameObject& canvas, const std::string& title) {
    GameObject& o = fill(name, canvas);
    visible_.objects.push_back(&o);
    image(o, kShade);
    text(at("title", o, {0.5f, 0.0f}, {900, 140}, {0, 260}), title, 80.0f);
    o.set_active(false);
    return o;
  }

  // A button named after the operation it sends to the logic object (or, given `action`, that
  // runs it); its caption label back.
  Label& op_button(GameObject& parent, const std::string& operation, Vec2 anchor, Vec2 size, Vec2 offset, Vec4 colour,
                   const std::string& caption, float caption_size = 50.0f, std::function<void()> action = {}) {
    GameObject& o = at(operation, parent, anchor, size, offset);
    visible_.objects.push_back(&o);
    Button& b = button(o, colour, "", caption_size);
    if (action) b.on_click.add_listener(std::move(action));
    else b.bind(logic_, operation);
    return text(fill("caption", o), caption, caption_size);
  }

  GameObject& logic() const { return logic_; }

 private:
  GameObject& logic_;
  extras::ExtrasVisible& visible_;
};

void build_speed_switch(ExtrasBuilder& b, UiManager& ui) {
  auto& speed = b.logic().add<extras::BattleSpeed>();
  speed.caption = &b.op_button(*ui.ingame, "btn_battle_speed", {1.0f, 0.0f}, {200, 100}, {-30, 290}, kBlue, "1x", 48.0f);
  speed.btn_speed = b.logic().scene().find("btn_battle_speed");
  speed.game_control = ui.game_control;
}

void build_options(ExtrasBuilder& b, UiManager& ui, GameObject& canvas) {
  GameObject& options = b.panel("extras_panel", canvas, "OPTIONS");
  Handle<GameObject> shown = &options;
  auto show = [shown](bool on) {
    return [shown, on] {
      if (GameObject* o = shown.get()) o->set_active(on);
    };
  };
  if (GameObject* settings = ui.setting_panel.get())
    b.op_button(*settings, "btn_open_extras", {0.5f, 0.5f}, {560, 130}, {0, 260}, kPlain, "MORE OPTIONS", 48.0f, show(true));

  auto& no_ads = b.logic().add<extras::NoBannerAds>();
  no_ads.caption = &b.op_button(options, "btn_no_banner_ads", {0.5f, 0.0f}, {760, 130}, {0, 460}, kGreen, "NO BANNER ADS  OFF");
  b.op_button(options, "btn_restore_purchases", {0.5f, 0.0f}, {760, 110}, {0, 610}, kGrey, "RESTORE PURCHASES", 44.0f);
  b.op_button(options, "btn_close_extras", {0.5f, 1.0f}, {360, 130}, {0, -200}, kPlain, "CLOSE", 56.0f, show(false));

  GameObject& confirm = b.panel("noads_confirm_panel", canvas, "NO BANNER ADS");
  b.text(b.at("txt_noads_offer", confirm, {0.5f, 0.5f}, {900, 300}, {0, -160}),
         "Remove the banner ads for 1.99?\n(sandbox shop: nothing is charged)", 48.0f);
  b.op_button(confirm, "btn_buy_no_banner_ads", {0.5f, 0.5f}, {420, 150}, {0, 100}, kGreen, "BUY", 64.0f);
  b.op_button(confirm, "btn_cancel_no_banner_ads", {0.5f, 0.5f}, {420, 130}, {0, 290}, kGrey, "CANCEL", 52.0f);
  no_ads.confirm_panel = &confirm;
}

void build_welcome_back(ExtrasBuilder& b, GameObject& canvas) {
  GameObject& panel = b.panel("welcome_back_panel", canvas, "WELCOME BACK");
  auto& welcome = b.logic().add<extras::WelcomeBack>();
  welcome.panel = &panel;
  welcome.txt_away = &b.text(b.at("txt_away", panel, {0.5f, 0.5f}, {900, 300}, {0, -180}), "", 72.0f);
  b.op_button(panel, "btn_collect_away", {0.5f, 0.5f}, {460, 150}, {0, 120}, kPlain, "COLLECT", 60.0f);
  b.op_button(panel, "btn_collect_away_double", {0.5f, 0.5f}, {460, 150}, {0, 310}, kGreen, "x2  WATCH AD", 52.0f);
}

void build_daily(ExtrasBuilder& b, UiManager& ui, GameObject& canvas) {
  GameObject& panel = b.panel("daily_panel", canvas, "DAILY REWARD");
  auto& daily = b.logic().add<extras::DailyReward>();
  daily.panel = &panel;
  b.op_button(*ui.ingame, "btn_open_daily", {0.0f, 0.0f}, {120, 120}, {30, 320}, kGreen, "GIFT", 32.0f);
  daily.btn_daily = panel.scene().find("btn_open_daily");
  for (int i = 0; i < extras::kCalendarDays; ++i) {
    // Four days on the first row, three on the second; the seventh is the big one.
    int row = i < 4 ? 0 : 1, column = i < 4 ? i : i - 4;
    float columns = row == 0 ? 4.0f : 3.0f;
    float x = (static_cast<float>(column) - (columns - 1) * 0.5f) * 230.0f;
    GameObject& plate = b.at("day" + std::to_string(i + 1), panel, {0.5f, 0.0f}, {210, 230}, {x, 520.0f + row * 260.0f});
    daily.day_plates[i] = &b.image(plate, {0.25f, 0.28f, 0.36f, 1.0f}, 24.0f);
    daily.day_labels[i] = &b.text(b.fill("caption", plate, 8.0f), "", 38.0f);
  }
  b.op_button(panel, "btn_claim_daily", {0.5f, 1.0f}, {460, 150}, {0, -420}, kGreen, "CLAIM", 64.0f);
  daily.btn_claim = panel.scene().find("btn_claim_daily");
  b.op_button(panel, "btn_close_daily", {0.5f, 1.0f}, {360, 130}, {0, -220}, kPlain, "LATER", 56.0f);
}

}  // namespace

void build_game_extras(Scene& scene, UiManager& ui) {
  GameObject* ingame = ui.ingame.get();
  if (!ingame || !ingame->transform().parent()) return;
  GameObject& canvas = ingame->transform().parent()->object();
  // Last in the scene, so its per-frame checks see the frame's fight as it ended.
  GameObject& logic = scene.create("Extras");
  ExtrasBuilder b(scene, logic);
  build_speed_switch(b, ui);
  build_options(b, ui, canvas);
  build_daily(b, ui, canvas);
  build_welcome_back(b, canvas);
}

}  // namespace mf
