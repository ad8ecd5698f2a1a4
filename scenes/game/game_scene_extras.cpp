// The screens of the options and rewards around the game: the battle speed switch on the game
// screen, the options panel (opened from the settings) with the no-banner purchase, its
// confirmation, the welcome back panel and the daily calendar. Every button is named after the
// operation it sends to the "Extras" object, which holds their logic.
#include <algorithm>
#include <functional>
#include <vector>

#include "game/board/game_controller.h"
#include "game/extras/accessibility.h"
#include "game/extras/away_coins.h"
#include "game/extras/boss_level.h"
#include "game/extras/battle_speed.h"
#include "game/extras/daily_reward.h"
#include "game/extras/enemy_strength.h"
#include "game/extras/extras_visible.h"
#include "game/extras/no_banner_ads.h"
#include "game/screens/ui_manager.h"
#include "scenes/game/game_scene_parts.h"
#include "scenes/game/game_screen_look.h"
#include "scenes/ui_builder.h"
#include "scenes/ui_shape.h"

namespace mf {

namespace {

const Vec4 kPlain = screen_look::kPlainButton;
const Vec4 kGreen = screen_look::kGreenButton;
const Vec4 kGrey = screen_look::kGreyButton;
const Vec4 kBlue = screen_look::kBlueButton;
using screen_look::kControl;
constexpr Vec2 kCardSize{960, 880};      // fits the room of either window shape
constexpr Vec2 kRow{760, kControl};      // a full-width button on a card
constexpr float kCloseSize = UiBuilder::kCloseSize;

// Shows or hides an object when run.
std::function<void()> show(GameObject& o, bool on) {
  Handle<GameObject> h = &o;
  return [h, on] {
    if (GameObject* g = h.get()) g->set_active(on);
  };
}

class ExtrasBuilder : public UiBuilder {
 public:
  ExtrasBuilder(Scene& scene, GameObject& logic, ShapeLayout* shapes)
      : UiBuilder(scene), logic_(logic), visible_(logic.add<extras::ExtrasVisible>()), shapes_(shapes) {}

  // A hidden panel: a shade that takes every tap and the card it shows (returned through
  // `card_out`). The card's X, when `close` names it, sends that operation to the logic object,
  // or with `close_hides` just hides the panel.
  GameObject& panel(const std::string& name, GameObject& canvas, const std::string& title, GameObject*& card_out,
                    const std::string& close = {}, bool close_hides = false) {
    GameObject& o = screen_look::hidden_panel(*this, name, canvas, title, kCardSize, card_out);
    visible_.objects.push_back(&o);
    // Longer titles than the screen's own: they shrink to the bar rather than wrap.
    if (GameObject* words = card_out->find_child("title_bar/title")) {
      FitText* fit = words->get<FitText>();
      if (!fit) fit = &words->add<FitText>();
      fit->font_size = 72.0f;
      fit->min_size = 16.0f;
    }
    if (!close.empty()) {
      Button& x = close_button(*card_out, close);
      visible_.objects.push_back(&x.object());
      if (close_hides) x.on_click.add_listener(show(o, false));
      else x.bind(logic_, close);
    }
    return o;
  }

  struct OpButton {
    GameObject& object;
    Label& caption;
  };
  // A button named after the operation it sends to the logic object (or, given `action`, that
  // runs it), with its caption label.
  OpButton op_button_with_object(GameObject& parent, const std::string& operation, Vec2 anchor, Vec2 size,
                                 Vec2 offset, Vec4 colour, const std::string& caption, float caption_size = 50.0f,
                                 std::function<void()> action = {}) {
    GameObject& o = at(operation, parent, anchor, size, offset);
    visible_.objects.push_back(&o);
    Button& b = button(o, colour, "", caption_size);
    if (action) b.on_click.add_listener(std::move(action));
    else b.bind(logic_, operation);
    return {o, text(fill("caption", o), caption, caption_size)};
  }
  // The same; its caption label back.
  Label& op_button(GameObject& parent, const std::string& operation, Vec2 anchor, Vec2 size, Vec2 offset, Vec4 colour,
                   const std::string& caption, float caption_size = 50.0f, std::function<void()> action = {}) {
    return op_button_with_object(parent, operation, anchor, size, offset, colour, caption, caption_size, std::move(action))
        .caption;
  }

  // The same on the heads-up group, placed for each window shape.
  OpButton hud_button(GameObject& parent, const std::string& operation, const Placement& portrait,
                      const Placement& landscape, Vec4 colour, const std::string& caption, float caption_size) {
    OpButton made = op_button_with_object(parent, operation, portrait.anchor, portrait.size, portrait.offset, colour,
                                          caption, caption_size);
    if (shapes_) shapes_->place(made.object, portrait, landscape);
    return made;
  }

  GameObject& logic() const { return logic_; }
  // Lists an object in the dump's "visible" while it is shown.
  void track(GameObject& o) { visible_.objects.push_back(&o); }

 private:
  GameObject& logic_;
  extras::ExtrasVisible& visible_;
  ShapeLayout* shapes_;
};

// The UI scale for the screen's labels: each grows by the factor where its box allows and keeps
// at least its own size; labels that already fit themselves keep doing so at the new size. Grown,
// a label keeps half its own size free at each end of its line and its line within its box's
// height, so bigger type still reads as a caption on its button rather than filling it.
class TextScale {
 public:
  explicit TextScale(GameObject& canvas) : canvas_(&canvas) {}
  void operator()(float k) {
    GameObject* root = canvas_.get();
    if (!root) return;
    if (texts_.empty())
      for (Label* l : root->get_all_in_children<Label>(true)) {
        FitText* fit = l->object().get<FitText>();
        texts_.push_back({l, fit, fit ? fit->font_size : l->font_size, fit ? fit->min_size : l->font_size,
                          fit ? fit->margin : 0.0f});
      }
    for (Text& t : texts_) {
      Label* l = t.label.get();
      if (!l) continue;
      if (!t.fit && k != 1.0f) t.fit = &l->object().add<FitText>();
      FitText* fit = t.fit.get();
      if (!fit) continue;
      const bool grown = k != 1.0f;
      const float height = grown ? box_height(*l) : 0.0f;
      fit->font_size = grown && height > 0.0f ? std::max(t.size, std::min(t.size * k, kHeightShare * height)) : t.size * k;
      fit->min_size = std::min(t.min_size, t.size);
      fit->margin = grown ? std::max(t.margin, kEndRoom * t.size) : t.margin;
      fit->floor_size = grown ? t.size : 0.0f;
      fit->fit();
    }
  }

 private:
  // Laying the box out is the dearest step, and only a grown text needs it.
  static float box_height(const Label& l) {
    const RectTransform* rect = l.object().get<RectTransform>();
    return rect ? rect->reference_rect().h : 0.0f;
  }
  static constexpr float kEndRoom = 0.5f;      // of the label's own size, at each end of its line
  static constexpr float kHeightShare = 1.0f;  // of its box's height, at most: a line's glyphs are shorter
  struct Text {
    Handle<Label> label;
    Handle<FitText> fit;  // the label's own, or the one added for the scale
    float size = 0;
    float min_size = 0;
    float margin = 0;
  };
  Handle<GameObject> canvas_;
  std::vector<Text> texts_;
};

void build_access_options(ExtrasBuilder& b, GameObject& options_card, GameObject& canvas) {
  auto& access = b.logic().add<extras::Accessibility>();
  const Vec2 half{370, kControl};
  access.badges_caption = &b.op_button(options_card, extras::Accessibility::Names::kKindBadges, {0.5f, 0.0f}, half, {-195, 330}, kBlue, "", 42.0f);
  access.palette_caption = &b.op_button(options_card, extras::Accessibility::Names::kSafePalette, {0.5f, 0.0f}, half, {195, 330}, kBlue, "", 42.0f);
  access.motion_caption = &b.op_button(options_card, extras::Accessibility::Names::kReducedMotion, {0.5f, 0.0f}, half, {-195, 490}, kBlue, "", 42.0f);
  access.scale_caption = &b.op_button(options_card, extras::Accessibility::Names::kUiScale, {0.5f, 0.0f}, half, {195, 490}, kBlue, "", 42.0f);
  UiBuilder::one_text_size({access.badges_caption.get(), access.palette_caption.get(), access.motion_caption.get(),
                            access.scale_caption.get()});
  access.scale_text = TextScale(canvas);
}

void build_speed_switch(ExtrasBuilder& b, UiManager& ui) {
  auto& speed = b.logic().add<extras::BattleSpeed>();
  // Under the retry button, which the fight shows in the right corner.
  const Placement place{{1.0f, 0.0f}, {240, kControl}, {-30, 345}};
  auto toggle = b.hud_button(*ui.ingame, extras::BattleSpeed::Names::kToggleSpeed, place, place, kBlue, "1x", 56.0f);
  speed.caption = &toggle.caption;
  speed.btn_speed = &toggle.object;
  speed.game_control = ui.game_control;
  speed.board = ui.gamecontroller_script;
}

void build_options(ExtrasBuilder& b, UiManager& ui, GameObject& canvas) {
  GameObject* card = nullptr;
  GameObject& options = b.panel("extras_panel", canvas, "OPTIONS", card, "btn_close_extras", true);
  if (GameObject* settings = ui.setting_panel.get()) {
    // In the settings card's top left corner, across from its X.
    GameObject* settings_card = settings->find_child("card");
    GameObject& parent = settings_card ? *settings_card : *settings;
    Label& more = b.op_button(parent, "btn_open_extras", {0.0f, 0.0f}, {kCloseSize, kCloseSize}, {12, 4}, kPlain,
                              "MORE", 34.0f, show(options, true));
    if (Image* disc = more.object().transform().parent()->object().get<Image>()) disc->corner_radius = kCloseSize * 0.5f;
  }

  auto& no_ads = b.logic().add<extras::NoBannerAds>();
  no_ads.hooks = ui.hooks;
  no_ads.caption = &b.op_button(*card, extras::NoBannerAds::Names::kOpen, {0.5f, 0.0f}, kRow, {0, 170}, kGreen, "NO BANNER ADS  OFF");
  b.op_button(*card, extras::NoBannerAds::Names::kRestore, {0.5f, 0.0f}, kRow, {0, 650}, kGrey, "RESTORE PURCHASES", 44.0f);
  build_access_options(b, *card, canvas);

  GameObject* confirm_card = nullptr;
  GameObject& confirm = b.panel("noads_confirm_panel", canvas, "NO BANNER ADS", confirm_card, extras::NoBannerAds::Names::kCancel);
  b.text(b.at("txt_noads_offer", *confirm_card, {0.5f, 0.0f}, {880, 260}, {0, 170}),
         "Remove the banner ads for 1.99?\n(sandbox shop: nothing is charged)", 46.0f);
  b.op_button(*confirm_card, extras::NoBannerAds::Names::kBuy, {0.5f, 0.0f}, {460, 150}, {0, 520}, kGreen, "BUY", 64.0f);
  no_ads.confirm_panel = &confirm;
}

void build_welcome_back(ExtrasBuilder& b, GameObject& canvas, const UiManager& ui, const extras::Payout& payout) {
  GameObject* card = nullptr;
  GameObject& panel = b.panel("welcome_back_panel", canvas, "WELCOME BACK", card);
  auto& welcome = b.logic().add<extras::WelcomeBack>();
  welcome.hooks = ui.hooks;
  welcome.payout = payout;
  welcome.panel = &panel;
  welcome.txt_away = &b.text(b.at("txt_away", *card, {0.5f, 0.0f}, {880, 280}, {0, 170}), "", 68.0f);
  b.op_button(*card, extras::WelcomeBack::Names::kCollect, {0.5f, 0.0f}, {460, 150}, {0, 480}, kPlain, "COLLECT", 60.0f);
  b.op_button(*card, extras::WelcomeBack::Names::kCollectDouble, {0.5f, 0.0f}, {460, 150}, {0, 660}, kGreen, "x2  WATCH AD", 52.0f);
}

void build_daily(ExtrasBuilder& b, UiManager& ui, GameObject& canvas, const extras::Payout& payout) {
  GameObject* card = nullptr;
  GameObject& panel = b.panel("daily_panel", canvas, "DAILY REWARD", card, extras::DailyReward::Names::kClose);
  auto& daily = b.logic().add<extras::DailyReward>();
  daily.payout = payout;
  daily.panel = &panel;
  daily.game_control = ui.game_control;
  // Under SET and CARDS in portrait, beside them in landscape.
  daily.btn_daily = &b.hud_button(*ui.ingame, extras::DailyReward::Names::kOpen, {{0, 0}, {kControl, kControl}, {30, 360}},
                                  {{0, 0}, {kControl, kControl}, {350, 30}}, kGreen, "GIFT", 36.0f)
                         .object;
  for (int i = 0; i < extras::kCalendarDays; ++i) {
    // Four days on the first row, three on the second; the seventh is the big one.
    int row = i < 4 ? 0 : 1, column = i < 4 ? i : i - 4;
    float columns = row == 0 ? 4.0f : 3.0f;
    float x = (static_cast<float>(column) - (columns - 1) * 0.5f) * 225.0f;
    GameObject& plate = b.at("day" + std::to_string(i + 1), *card, {0.5f, 0.0f}, {205, 210}, {x, 165.0f + row * 230.0f});
    daily.day_plates[i] = &b.image(plate, {0.25f, 0.28f, 0.36f, 1.0f}, 24.0f);
    daily.day_labels[i] = &b.text(b.fill("caption", plate, 8.0f), "", 30.0f);
  }
  daily.btn_claim =
      &b.op_button_with_object(*card, extras::DailyReward::Names::kClaim, {0.5f, 0.0f}, {460, 150}, {0, 660}, kGreen, "CLAIM", 64.0f)
           .object;
}

void build_boss_screen(ExtrasBuilder& b, UiManager& ui, GameController& board) {
  auto& boss = b.logic().add<extras::BossScreen>();
  boss.game_control = ui.game_control;
  // Under the level's name, between the corner columns.
  GameObject& bar = b.at("boss_bar", *ui.ingame, {0.5f, 0.0f}, {500, 70}, {0, 200});
  b.image(bar, {0.1f, 0.02f, 0.04f, 0.85f}, 20.0f).raycast_target = false;
  Image& fill = b.image(b.fill("boss_fill", bar, 8.0f), {0.85f, 0.1f, 0.2f, 1.0f}, 14.0f);
  fill.raycast_target = false;
  fill.fill_method = FillMethod::Horizontal;
  b.text(b.fill("caption", bar), "BOSS", 44.0f);
  bar.set_active(false);
  boss.bar = &bar;
  boss.bar_fill = &fill;

  GameObject& banner = b.at("boss_banner", *ui.ingame, {0.5f, 0.5f}, {1000, 220}, {0, -330});
  b.image(banner, {0.55f, 0.05f, 0.1f, 0.9f}, 30.0f).raycast_target = false;
  b.text(b.fill("caption", banner), "BOSS LEVEL!", 110.0f);
  banner.set_active(false);
  boss.banner = &banner;
  b.track(bar);
  b.track(banner);

  Handle<extras::BossScreen> screen = &boss;
  Handle<GameController> controller = &board;
  Handle<GameObject> boss_bar = &bar;
  board.on_level_placed = [screen, controller, boss_bar](GameObject& placed, int level) {
    const GameController* c = controller.get();
    const int layouts = c ? static_cast<int>(c->levels_list.size()) : 0;
    const auto* plan = placed.get<extras::LayoutPlan>();
    const bool boss_level = extras::is_boss_level(level);
    if (plan && level >= layouts)
      extras::strengthen_layout(placed, boss_level ? extras::replay_boss_strength_times(level - layouts, plan->boss_strength,
                                                                                      plan->last_strength)
                                                   : extras::replay_strength_times(level - layouts, plan->strength,
                                                                                   plan->last_strength));
    if (!boss_level) return;
    GameObject* made = extras::make_boss(placed, plan ? plan->boss : extras::BossTuning{});
    if (extras::BossScreen* s = screen.get()) s->set_boss(made);
    if (GameObject* b = boss_bar.get()) extras::keep_coin_texts_out_of(placed, *b);
  };
}

}  // namespace

void build_game_extras(Scene& scene, UiManager& ui, GameController& board) {
  GameObject* ingame = ui.ingame.get();
  if (!ingame || !ingame->transform().parent()) return;
  GameObject& canvas = ingame->transform().parent()->object();
  // Last in the scene, so its per-frame checks see the frame's fight as it ended.
  GameObject& logic = scene.create("Extras");
  ExtrasBuilder b(scene, logic, canvas.get<ShapeLayout>());
  build_speed_switch(b, ui);
  build_options(b, ui, canvas);
  build_boss_screen(b, ui, board);
  // What the reward panels read of the progress and pay into it.
  const extras::Payout payout{ui.progress, &ui, &board};
  build_daily(b, ui, canvas, payout);
  build_welcome_back(b, canvas, ui, payout);
}

}  // namespace mf

namespace mf {
bool is_boss_level(int level) { return extras::is_boss_level(level); }
}  // namespace mf
