#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "scenes/showroom/showroom_customiser_parts.h"
#include "platform/screen.h"
#include "scenes/showroom/showroom_ui.h"
#include "scenes/ui_shape.h"
#include "showroom/menu_animations.h"
#include "showroom/menu_body.h"

namespace mf {

namespace {

using namespace showroom_ui;

constexpr Vec4 kStep{0.22f, 0.36f, 0.62f, 0.95f};
constexpr Vec4 kPaint{1.0f, 1.0f, 1.0f, 0.10f};
constexpr Vec4 kPreset{0.85f, 0.42f, 0.18f, 0.95f};
constexpr Vec4 kLook{0.18f, 0.55f, 0.5f, 0.95f};
constexpr Vec4 kMotion{0.36f, 0.3f, 0.66f, 0.95f};
constexpr Vec4 kCombat{0.72f, 0.2f, 0.3f, 0.95f};
constexpr Vec4 kExit{0.55f, 0.12f, 0.16f, 0.95f};
constexpr Vec4 kHintPlate{0.06f, 0.07f, 0.12f, 0.8f};

struct Choice {
  const char* name;  // object name: the operation, or the field that holds the button
  const char* text;
  const char* operation;
};

// Where a row's buttons go in a wide window: in lines of `per_line` buttons across the right
// column, one under the other from `y` (reference pixels of the bottom panel, which is the right
// column there).
struct WideLines {
  float y;
  std::size_t per_line;
};
constexpr float kWideColumn = 570;  // width of a line of buttons in the right column
constexpr float kLine = 100;        // from one line of buttons to the next

// Buttons side by side across `width` from `x`, each as wide as its text asks (a short word gets
// the width of a five-letter one), so that every text stays on one line.
std::vector<Rect> share_out(float x, float y, float width, float height, const std::vector<Choice>& choices) {
  const float gap = 10;
  auto weight = [](const Choice& c) { return static_cast<float>(std::max<std::size_t>(5, std::strlen(c.text))); };
  float total = 0;
  for (const Choice& c : choices) total += weight(c);
  const float unit = (width - gap * static_cast<float>(choices.size() - 1)) / total;
  std::vector<Rect> out;
  for (const Choice& c : choices) {
    const float w = unit * weight(c);
    out.push_back({x, y, w, height});
    x += w + gap;
  }
  return out;
}

// A row of buttons across `width` pixels from `x` in portrait, in `wide` lines in a wide window.
std::vector<Button*> row(ShapeLayout& shapes, GameObject& parent, float x, float y, float width, Vec4 colour,
                         GameObject& target, const std::vector<Choice>& choices, WideLines wide, float text_size = 26) {
  const float height = 90;
  const std::vector<Rect> tall = share_out(x, y, width, height, choices);
  std::vector<Rect> flat;
  for (std::size_t first = 0; first < choices.size(); first += wide.per_line) {
    const std::vector<Choice> line(choices.begin() + static_cast<std::ptrdiff_t>(first),
                                   choices.begin() + static_cast<std::ptrdiff_t>(std::min(choices.size(), first + wide.per_line)));
    for (const Rect& r : share_out(20, wide.y + kLine * static_cast<float>(first / wide.per_line), kWideColumn, height, line))
      flat.push_back(r);
  }
  std::vector<Button*> out;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const Choice& c = choices[i];
    Button& b = button(parent, c.name, tall[i], c.text, colour, &target, c.operation, text_size);
    place_both(shapes, b.object(), tall[i], flat[i]);
    out.push_back(&b);
  }
  return out;
}

}  // namespace

void build_customiser_screen(Scene& scene, showroom::MenuBody& body, showroom::MenuAnimations& panel) {
  // A wide window lays the screen out on a wide reference, so that the buttons keep a finger's
  // size: the title and the part steppers on the left, the swatches over their drums, and the
  // presets and the animation panel in a column on the right.
  Screen::set_turned_landscape(true);
  GameObject& canvas = screen_canvas(scene, "Canvas");
  auto& shapes = canvas.add<ShapeLayout>();
  GameObject& bodyobj = body.object();
  GameObject& panelobj = panel.object();

  GameObject& top = showroom_ui::panel(canvas, "topbar", {20, 20, 1040, 130});
  place_both(shapes, top, {20, 20, 1040, 130}, {20, 20, 860, 130});
  Label& title = label(top, "title", {30, 10, 700, 110}, "ROBOT SHOWROOM", 52, TextAnchor::Left);
  place_both(shapes, title.object(), {30, 10, 700, 110}, {30, 10, 620, 110});
  Button& exit = button(top, "ExitGame", {840, 20, 180, 90}, "EXIT", kExit, &bodyobj, "ExitGame", 34);
  place_both(shapes, exit.object(), {840, 20, 180, 90}, {660, 20, 180, 90});

  const char* kinds[] = {"head", "arms", "body", "legs"};
  const char* titles[] = {"HEAD", "ARMS", "BODY", "LEGS", "BASE"};
  for (int k = 0; k < 5; ++k) {
    const float y = customiser_layout::kRowY[static_cast<std::size_t>(k)];
    const float wide_y = 180 + 110 * static_cast<float>(k);  // the rows under the title, in a wide window
    Label& row_label = label(canvas, std::string("label_") + titles[k], {30, y - 80, 230, 40}, titles[k], 30,
                             TextAnchor::Center);
    place_both(shapes, row_label.object(), {30, y - 80, 230, 40}, {30, wide_y, 150, 90});
    if (k < 4) {
      std::string kind = kinds[k];
      Button& down = button(canvas, "decrease" + kind, {30, y - 35, 110, 90}, "<", kStep, &bodyobj, "decrease" + kind, 48);
      place_both(shapes, down.object(), {30, y - 35, 110, 90}, {190, wide_y, 110, 90});
      Button& up = button(canvas, "increase" + kind, {150, y - 35, 110, 90}, ">", kStep, &bodyobj, "increase" + kind, 48);
      place_both(shapes, up.object(), {150, y - 35, 110, 90}, {310, wide_y, 110, 90});
    } else {
      // The base material only cycles forwards: one button, beside its drum's own.
      Button& next = button(canvas, "basetexture_next", {30, y - 35, 230, 90}, "PAINT >", kStep, &bodyobj,
                            "basetexture", 30);
      place_both(shapes, next.object(), {30, y - 35, 230, 90}, {190, wide_y, 230, 90});
    }
    // The swatch sits over its drum: the drums stand where the camera shows them at these rows
    // on a tall screen; a wide one shows the same view at 1080/1920 of the size, about its centre.
    std::string paint = k < 4 ? std::string(kinds[k]) + "material" : "basetexture";
    const Rect tall{860, y - 80, 200, 160};
    const float shrink = Screen::kReferenceWidth / Screen::kReferenceHeight;
    const Rect flat{960 + (tall.center().x - 540) * shrink - 60, 540 + (y - 960) * shrink - 45, 120, 90};
    Button& swatch = button(canvas, paint, tall, "", kPaint, &bodyobj, paint);
    place_both(shapes, swatch.object(), tall, flat);
    // The hint sits on a dark plate of its own, so that it reads over the drum's bands.
    const Rect hint_tall{30, 124, 140, 34}, hint_wide{14, 58, 92, 30};
    Label& hint = label(swatch.object(), "hint", hint_tall, k < 4 ? "PAINT" : "BASE", 22);
    place_both(shapes, hint.object(), hint_tall, hint_wide);
    Image& plate = hint.object().add<Image>();
    plate.color = kHintPlate;
    plate.corner_radius = 12;
    plate.raycast_target = false;
  }

  GameObject& bottom = showroom_ui::panel(canvas, "panel", {20, 1210, 1040, 690});
  place_both(shapes, bottom, {20, 1210, 1040, 690}, {1290, 20, 610, 1040});
  Label& presets = label(bottom, "label_presets", {30, 6, 400, 40}, "PRESETS", 26, TextAnchor::Left);
  place_both(shapes, presets.object(), {30, 6, 400, 40}, {30, 6, 400, 40});
  row(shapes, bottom, 20, 46, 1000, kPreset, bodyobj,
      {{"assasin", "ASSASSIN", "assasin"}, {"basic", "BASIC", "basic"}, {"heavy", "HEAVY", "heavy"},
       {"rlight", "LIGHT", "rlight"}, {"service", "SERVICE", "service"}, {"work", "WORK", "work"}},
      {46, 3}, 24);
  row(shapes, bottom, 20, 146, 1000, kLook, bodyobj,
      {{"randomize", "RANDOM", "randomize"}, {"neonrobot", "NEON", "neonrobot"}, {"wingsonoff", "WINGS", "wingsonoff"},
       {"wingsmaterial", "WING PAINT", "wingsmaterial"}, {"faceonoff", "FACE", "faceonoff"},
       {"deactivateall", "CLEAR", "deactivateall"}, {"checkset", "CHECK", "checkset"}},
      {246, 4}, 22);
  Label& animation = label(bottom, "label_animation", {30, 246, 400, 40}, "ANIMATION", 26, TextAnchor::Left);
  place_both(shapes, animation.object(), {30, 246, 400, 40}, {30, 446, 400, 40});
  row(shapes, bottom, 20, 286, 1000, kMotion, panelobj,
      {{"speeddown", "SPEED -", "speeddown"}, {"speedup", "SPEED +", "speedup"}, {"turndown", "TURN -", "turndown"},
       {"turnup", "TURN +", "turnup"}, {"strafedown", "STRAFE -", "strafedown"}, {"strafeup", "STRAFE +", "strafeup"}},
      {486, 3}, 24);
  auto weapons = row(shapes, bottom, 20, 386, 1000, kCombat, panelobj,
                     {{"decreaseweapon", "WEAPON -", "decreaseweapon"}, {"increaseweapon", "WEAPON +", "increaseweapon"},
                      {"fire1", "SHOT", "singleshot"}, {"fire2", "BURST", "fire"}},
                     {686, 4}, 24);
  auto moves = row(shapes, bottom, 20, 486, 1000, kCombat, panelobj,
                   {{"jump", "JUMP", "jump"}, {"special1", "SPECIAL 1", "special1"}, {"special2", "SPECIAL 2", "special2"},
                    {"hit", "LASER HIT", "hit"}, {"multyhit", "BARRAGE", "multyhit"}, {"taser", "TASER", "taser"}},
                   {786, 3}, 22);
  // Under the bottom panel's buttons on a tall screen; in a wide window the right column has no
  // room for it on one line, so it goes along the foot of the screen under the steppers.
  Label& help = label(canvas, "help", {50, 1800, 980, 80}, "Complete a set of one family to unlock its special moves.", 24);
  place_both(shapes, help.object(), {50, 1800, 980, 80}, {30, 960, 1230, 80});

  panel.fire1 = weapons[2];
  panel.fire2 = weapons[3];
  body.special1 = moves[1];
  body.special2 = moves[2];
}

}  // namespace mf
