// The game screen's content panels: the unit cards, the unlock showcases, the spin bar and coin
// burst of the win panel, and the first-level tutorial. They fill the containers the heads-up
// builder made (card_panel, its two scrolls, the unlock and result panels).
#include <string>
#include <vector>

#include "art/pictures.h"
#include "game/progress/progress.h"
#include "game/screens/cash_flow.h"
#include "game/screens/spin_prize.h"
#include "game/screens/tutorial_manager.h"
#include "game/screens/ui_behaviours.h"
#include "game/screens/ui_manager.h"
#include "game/screens/unit_cards.h"
#include "platform/ui.h"
#include "platform/tween.h"
#include "scenes/game/game_scene_parts.h"
#include "scenes/game/game_screen_look.h"
#include "scenes/ui_builder.h"
#include "scenes/ui_shape.h"

namespace mf {

namespace {


const Vec4 kCardFace{0.98f, 0.95f, 0.88f, 1.0f};
const Vec4 kCardFrame{0.2f, 0.16f, 0.3f, 1.0f};
const Vec4 kLockShade{0.08f, 0.08f, 0.12f, 0.86f};
const Vec4 kHintFace{1.0f, 0.97f, 0.86f, 0.97f};
const Vec4 kHintText{0.18f, 0.14f, 0.26f, 1.0f};
const Vec4 kGold{1.0f, 0.82f, 0.2f, 1.0f};

using Ui = UiBuilder;

// A card: its picture (the Image, on when unlocked), then frame, picture, level label and the lock
// overlay as child 3. Card 0 is unlocked from the start. Below the panel's title and tabs: rows of
// three in portrait, of five in landscape.
GameObject& build_card(Ui& ui, ShapeLayout& shapes, GameObject& scroll, int index, const std::string& picture,
                       Vec4 accent) {
  constexpr Vec2 kSize{240, 270};
  auto grid = [&](int columns, float top, Vec2 pitch) {
    const int column = index % columns, row = index / columns;
    const float centre = static_cast<float>(columns - 1) * 0.5f;
    return Placement{{0.5f, 0.0f}, kSize, {(static_cast<float>(column) - centre) * pitch.x, top + static_cast<float>(row) * pitch.y}};
  };
  GameObject& card = ui.object("card_" + std::to_string(index + 1), scroll);
  shapes.place(card, grid(3, 340.0f, {270, 290}), grid(5, 320.0f, {262, 280}));
  Image& face = ui.image(card, kCardFace, 26.0f);
  Image& frame = ui.image(ui.fill("frame", card, 10.0f), accent, 20.0f);
  frame.raycast_target = false;
  Image& portrait = ui.image(ui.at("picture", card, {0.5f, 0.0f}, {200, 180}, {0, 16}), Vec4(1.0f), 0.0f, picture);
  portrait.raycast_target = false;
  ui.text(ui.at("level", card, {0.5f, 1.0f}, {220, 64}, {0, -8}), "LV " + std::to_string(index + 1), 42.0f);
  GameObject& lock = ui.fill("lock", card);
  Image& shade = ui.image(lock, kLockShade, 26.0f);
  shade.raycast_target = false;
  // A padlock: the shackle ring over the body.
  ui.image(ui.at("shackle", lock, {0.5f, 0.5f}, {70, 70}, {0, -40}), kGold, 0.0f, "ring").raycast_target = false;
  ui.image(ui.at("padlock", lock, {0.5f, 0.5f}, {96, 76}, {0, 10}), kGold, 14.0f).raycast_target = false;
  ui.text(ui.at("locked", lock, {0.5f, 1.0f}, {220, 56}, {0, -14}), "LOCKED", 34.0f, Vec4(0.85f));
  bool unlocked = index == 0;
  face.set_enabled(unlocked);
  lock.set_active(!unlocked);
  return card;
}

void build_cards(Ui& ui, ShapeLayout& shapes, UiManager& screen) {
  if (GameObject* scroll = screen.scroll_monster.get()) {
    auto& cards = scroll->add<CardMonster>();
    for (int k = 0; k < kMonsterKinds; ++k)
      cards.cards.push_back(
          build_card(ui, shapes, *scroll, k, art::monster_picture(k + 1), {0.93f, 0.45f, 0.25f, 1.0f}).handle());
  }
  if (GameObject* scroll = screen.scroll_warrior.get()) {
    auto& cards = scroll->add<CardWarrior>();
    for (int k = 0; k < kWarriorKinds; ++k)
      cards.cards.push_back(
          build_card(ui, shapes, *scroll, k, art::warrior_picture(k + 1), screen_look::kBlueButton).handle());
  }
}

// One showcase per kind from kind 2, stacked in the middle of the panel's card; a later one covers
// an earlier one shown in the same visit.
template <class Showcase>
void build_showcases(Ui& ui, GameObject* panel, int kinds, std::string (*picture)(int),
                     std::vector<Handle<GameObject>> Showcase::*list, const char* word) {
  if (!panel) return;
  auto& showcase = panel->add<Showcase>();
  GameObject* card = panel->find_child("card");
  GameObject& holder = card ? *card : *panel;
  for (int kind = 2; kind <= kinds; ++kind) {
    GameObject& entry = ui.at("unlock_" + std::to_string(kind), holder, {0.5f, 0.0f}, {620, 570}, {0, 150});
    ui.image(entry, {1.0f, 0.93f, 0.7f, 0.18f}, 285.0f).raycast_target = false;
    ui.image(ui.at("picture", entry, {0.5f, 0.0f}, {470, 470}, {0, 0}), Vec4(1.0f), 0.0f, picture(kind))
        .raycast_target = false;
    ui.text(ui.at("name", entry, {0.5f, 1.0f}, {620, 100}, {0, 0}),
            std::string(word) + " LV " + std::to_string(kind), 64.0f, kGold);
    entry.set_active(false);
    (showcase.*list).push_back(entry.handle());
  }
}

// The spin bar: five bands under a moving pointer, the live amount, the claim button (which also
// sends the coin burst to the balance) and the no-thanks button after 1.5 s.
void build_spin_prize(Ui& ui, UiManager& screen, GameObject& canvas) {
  GameObject* win = screen.winpanel.get();
  if (!win) return;
  GameObject* card = win->find_child("card");
  GameObject& holder = card ? *card : *win;
  GameObject& spin_object = ui.at("spin_prize", holder, {0.5f, 0.0f}, {560, 420}, {0, 290});
  SpinPrize& spin = spin_object.add<SpinPrize>();
  spin.hooks = screen.hooks;
  spin.progress = screen.progress;

  GameObject& bar = ui.at("bar", spin_object, {0.5f, 0.0f}, {500, 90}, {0, 20});
  struct Band {
    float from, to;
    int multiplier;
    Vec4 colour;
  };
  const Band bands[] = {{-250, -160, 2, {0.35f, 0.7f, 0.95f, 1}},
                        {-160, -52, 3, {0.45f, 0.85f, 0.4f, 1}},
                        {-52, 57, 5, {1.0f, 0.55f, 0.2f, 1}},
                        {57, 165, 4, {0.85f, 0.4f, 0.9f, 1}},
                        {165, 250, 2, {0.35f, 0.7f, 0.95f, 1}}};
  for (const Band& b : bands) {
    GameObject& cell = ui.at("x" + std::to_string(b.multiplier), bar, {0.5f, 0.5f}, {b.to - b.from - 4, 86},
                             {(b.from + b.to) * 0.5f, 0});
    ui.image(cell, b.colour, 12.0f).raycast_target = false;
    ui.text(ui.fill("label", cell), "x" + std::to_string(b.multiplier), 44.0f);
  }
  // The pointer's local x (the layout keeps it equal to its offset from the bar's centre) is what
  // selects the band.
  GameObject& arrow = ui.at("arrow", bar, {0.5f, 0.5f}, {26, 130}, {0, 0});
  ui.image(arrow, Vec4(1.0f), 8.0f).raycast_target = false;
  spin.arrow = Handle<RectTransform>(arrow.get<RectTransform>());
  spin.speed_arrow = 420.0f;
  spin.min_dist_arrow = -240.0f;
  spin.max_dist_arrow = 240.0f;

  GameObject& amount = ui.at("coin_text", spin_object, {0.5f, 0.0f}, {500, 100}, {0, 140});
  spin.coin_text = Handle<Label>(&ui.text(amount, "0M", 80.0f, kGold));

  GameObject& claim = ui.at(SpinPrize::Names::kClaim, spin_object, {0.5f, 1.0f}, {420, 140}, {0, -40});
  Button& claim_button = ui.button(claim, screen_look::kGreenButton, "CLAIM", 60.0f);
  claim_button.bind(spin_object, SpinPrize::Names::kClaim);
  auto& burst = claim.add<CashFlow>();
  burst.starting_point = claim.handle();
  burst.ending_point = screen.txt_mmoney ? screen.txt_mmoney->object().handle() : canvas.handle();
  burst.animated_cash_prefab = [](GameObject& coin) {
    coin.add<RectTransform>().anchor_at({0.5f, 0.5f}, {64, 64});
    Image& i = coin.add<Image>();
    i.color = kGold;
    i.corner_radius = 32.0f;
    i.raycast_target = false;
  };
  claim_button.on_click.add_listener([h = Handle<CashFlow>(&burst)] {
    if (h) h->get_needle_rotation();
  });

  GameObject& no_thanks = ui.at("no_thanks_btn", holder, {0.5f, 0.0f}, {420, 136}, {0, 730});
  ui.button(no_thanks, {0.55f, 0.55f, 0.6f, 1.0f}, "NO, THANKS", 40.0f).bind(spin_object, SpinPrize::Names::kNoThanks);
  no_thanks.set_active(false);
  spin.no_thanks_btn = no_thanks.handle();
}

// Fades a hint out over `seconds`: its pictures and words, and it stops taking taps at once.
void fade_out(GameObject& hint, float seconds) {
  struct Faded {
    Handle<Image> image;
    Handle<Label> label;
    float alpha;
  };
  std::vector<Faded> parts;
  std::vector<GameObject*> stack{&hint};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (Image* i = o->get<Image>()) {
      i->raycast_target = false;
      parts.push_back({Handle<Image>(i), {}, i->color.a});
    }
    if (Label* l = o->get<Label>()) parts.push_back({{}, Handle<Label>(l), l->color.a});
    for (GameObject* child : o->children()) stack.push_back(child);
  }
  Tweens::value(1.0f, 0.0f, seconds, [parts = std::move(parts)](float k) {
    for (const Faded& f : parts) {
      if (Image* i = f.image.get()) i->color.a = f.alpha * k;
      if (Label* l = f.label.get()) l->color.a = f.alpha * k;
    }
  })
      .set_ease(Ease::Linear)
      .link(hint);
}

// While a panel is open its card is what the player reads: the hints wait behind it, hidden but
// running, and come back as they were when it closes.
class TutorialPause : public Component {
 public:
  std::vector<Handle<GameObject>> panels;
  void update() override {
    bool covered = false;
    for (auto& p : panels) covered |= p && p->active_in_hierarchy();
    if (Canvas* canvas = get<Canvas>(); canvas && canvas->enabled() == covered) canvas->set_enabled(!covered);
  }
};

// The first level's tutorial: five hints, each typed out, each dismissed by its own button, which
// brings the next one two seconds later; the last one ends the tutorial. The button answers the
// tap at once: it hides (so a second tap cannot skip a hint) and the hint fades over the wait.
void build_tutorial(Scene& scene, Ui& ui, const GameHud& hud, const UiManager& screen) {
  ShapeLayout& shapes = *hud.shapes;
  GameObject& canvas_object = scene.create("TutorialCanves");
  canvas_object.add<Canvas>().sort_order = 5;
  auto& pause = canvas_object.add<TutorialPause>();
  for (const Handle<GameObject>& panel : {screen.card_panel, screen.setting_panel, screen.new_character_monster_panel,
                                          screen.new_character_warrior_panel, screen.winpanel, screen.lose_panel})
    pause.panels.push_back(panel);
  GameObject& tutorial_object = ui.fill("tutorial", canvas_object);
  tutorial_object.set_active(false);
  auto& tutorial = tutorial_object.add<TutorialManager>();
  tutorial.tutorial_canvas = canvas_object.handle();
  // Nothing is hidden behind the hints: the fight hides the tutorial, and hiding it shows its
  // disabled_object again, which would bring back buttons the fight has just put away.
  tutorial.disabled_object = {};

  struct Hint {
    const char* text;
    const char* button;
  };
  // The words follow what the screen shows: the buy buttons carry a unit's picture and its price,
  // or FREE with an ad badge when the coins are short.
  const Hint hints[] = {
      {"The bottom buttons buy units: monster left, archer right. FREE ones play an ad first.", "GOT IT"},
      {"Drag a unit onto an identical one: they merge into a stronger kind.", "GOT IT"},
      {"Drag a unit onto an empty cell to move it. Dropped on another kind, it goes back.", "GOT IT"},
      {"Every hit in the fight pays coins. Spend them on more units.", "GOT IT"},
      {"Ready? Press FIGHT!", "LET'S GO"},
      {"", ""},
  };
  // Below the corner buttons in portrait; in landscape below the top bar on the right, over the
  // enemy's side of the field and clear of the board; clear of the shop in both.
  const Placement portrait{{0.5f, 0.0f}, {860, 380}, {0, 370}};
  const Placement landscape{{1.0f, 0.0f}, {860, 380}, {-30, 190}};
  auto& manager = tutorial;
  int id = 0;
  for (const Hint& h : hints) {
    GameObject& hint = ui.object("tutorial_step_" + std::to_string(id), tutorial_object);
    shapes.place(hint, portrait, landscape);
    hint.set_active(false);
    tutorial.tutorial_buttons.push_back(hint.handle());
    if (*h.text) {
      ui.image(hint, kHintFace, 36.0f);
      GameObject& words = ui.at("text", hint, {0.5f, 0.0f}, {800, 200}, {0, 20});
      Label& label = ui.text(words, h.text, 44.0f, kHintText);
      GameObject& ok = ui.at("tutorial_ok_" + std::to_string(id), hint, {0.5f, 1.0f}, {320, 136}, {0, -24});
      Button& b = ui.button(ok, {0.93f, 0.45f, 0.25f, 1.0f}, h.button, 44.0f);
      auto& typewriter = words.add<TextAnimation>();
      typewriter.text_label = Handle<Label>(&label);
      typewriter.button_object = ok.handle();
      b.on_click.add_listener([handle = Handle<TutorialManager>(&manager), id, hint = hint.handle(), ok = ok.handle()] {
        if (!handle) return;
        if (ok) ok->set_active(false);
        if (hint) fade_out(*hint, TutorialManager::kDelay);
        handle->disable_tutorial(id);
        handle->enable_button(id + 1);
      });
    }
    ++id;
  }
  auto& relay = tutorial_object.add<OnEnableDisableGameObject>();
  relay.shown_on_enable.add_listener([handle = Handle<TutorialManager>(&manager)] {
    if (handle) handle->enable_button(0);
  });
  // The hints are for the shop and the board: they go when the fight starts.
  hud.fight->on_click.add_listener([h = canvas_object.handle()] {
    if (h) h->set_active(false);
  });
  // Only the first level of a fresh game teaches.
  bool fresh = Progress::stored_level() == 0;
  tutorial_object.set_active(fresh);
  canvas_object.set_active(fresh);
}

}  // namespace

void build_game_screens(Scene& scene, UiManager& screen, const GameHud& hud) {
  Ui ui(scene);
  build_cards(ui, *hud.shapes, screen);
  build_showcases<NewCharacterMonster>(ui, screen.new_character_monster_panel.get(), kMonsterKinds,
                                       &art::monster_picture, &NewCharacterMonster::showcases, "MONSTER");
  build_showcases<NewCharacterWarrior>(ui, screen.new_character_warrior_panel.get(), kWarriorKinds,
                                       &art::warrior_picture, &NewCharacterWarrior::showcases, "WARRIOR");
  build_spin_prize(ui, screen, *hud.canvas);
  build_tutorial(scene, ui, hud, screen);
}

}  // namespace mf
