#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "scenes/showroom/showroom_customiser_parts.h"
#include "scenes/showroom/showroom_ui.h"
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

struct Choice {
  const char* name;  // object name: the operation, or the field that holds the button
  const char* text;
  const char* operation;
};

// A row of buttons across `width` pixels from `x`, each as wide as its text asks (a short word
// gets the width of a five-letter one), so that every text stays on one line.
std::vector<Button*> row(GameObject& parent, float x, float y, float width, float height, Vec4 colour,
                         GameObject& target, const std::vector<Choice>& choices, float text_size = 26) {
  const float gap = 10;
  auto weight = [](const Choice& c) { return static_cast<float>(std::max<std::size_t>(5, std::strlen(c.text))); };
  float total = 0;
  for (const Choice& c : choices) total += weight(c);
  const float unit = (width - gap * static_cast<float>(choices.size() - 1)) / total;
  std::vector<Button*> out;
  for (const Choice& c : choices) {
    const float w = unit * weight(c);
    out.push_back(&button(parent, c.name, {x, y, w, height}, c.text, colour, &target, c.operation, text_size));
    x += w + gap;
  }
  return out;
}

}  // namespace

void build_customiser_screen(Scene& scene, showroom::MenuBody& body, showroom::MenuAnimations& panel) {
  GameObject& canvas = screen_canvas(scene, "Canvas");
  GameObject& bodyobj = body.object();
  GameObject& panelobj = panel.object();

  GameObject& top = showroom_ui::panel(canvas, "topbar", {20, 20, 1040, 130});
  label(top, "title", {30, 10, 700, 110}, "ROBOT SHOWROOM", 52, TextAnchor::Left);
  button(top, "ExitGame", {840, 20, 180, 90}, "EXIT", kExit, &bodyobj, "ExitGame", 34);

  const char* kinds[] = {"head", "arms", "body", "legs"};
  const char* titles[] = {"HEAD", "ARMS", "BODY", "LEGS", "BASE"};
  for (int k = 0; k < 5; ++k) {
    float y = customiser_layout::kRowY[static_cast<std::size_t>(k)];
    label(canvas, std::string("label_") + titles[k], {30, y - 80, 230, 40}, titles[k], 30, TextAnchor::Center);
    if (k < 4) {
      std::string kind = kinds[k];
      button(canvas, "decrease" + kind, {30, y - 35, 110, 90}, "<", kStep, &bodyobj, "decrease" + kind, 48);
      button(canvas, "increase" + kind, {150, y - 35, 110, 90}, ">", kStep, &bodyobj, "increase" + kind, 48);
    } else {
      // The base material only cycles forwards: one button, beside its drum's own.
      button(canvas, "basetexture_next", {30, y - 35, 230, 90}, "PAINT >", kStep, &bodyobj, "basetexture", 30);
    }
    std::string paint = k < 4 ? std::string(kinds[k]) + "material" : "basetexture";
    Button& swatch = button(canvas, paint, {860, y - 80, 200, 160}, "", kPaint, &bodyobj, paint);
    label(swatch.object(), "hint", {0, 128, 200, 32}, k < 4 ? "PAINT" : "BASE", 22);
  }

  GameObject& bottom = showroom_ui::panel(canvas, "panel", {20, 1210, 1040, 690});
  label(bottom, "label_presets", {30, 6, 400, 40}, "PRESETS", 26, TextAnchor::Left);
  row(bottom, 20, 46, 1000, 90, kPreset, bodyobj,
      {{"assasin", "ASSASSIN", "assasin"}, {"basic", "BASIC", "basic"}, {"heavy", "HEAVY", "heavy"},
       {"rlight", "LIGHT", "rlight"}, {"service", "SERVICE", "service"}, {"work", "WORK", "work"}},
      24);
  row(bottom, 20, 146, 1000, 90, kLook, bodyobj,
      {{"randomize", "RANDOM", "randomize"}, {"neonrobot", "NEON", "neonrobot"}, {"wingsonoff", "WINGS", "wingsonoff"},
       {"wingsmaterial", "WING PAINT", "wingsmaterial"}, {"faceonoff", "FACE", "faceonoff"},
       {"deactivateall", "CLEAR", "deactivateall"}, {"checkset", "CHECK", "checkset"}},
      22);
  label(bottom, "label_animation", {30, 246, 400, 40}, "ANIMATION", 26, TextAnchor::Left);
  row(bottom, 20, 286, 1000, 90, kMotion, panelobj,
      {{"speeddown", "SPEED -", "speeddown"}, {"speedup", "SPEED +", "speedup"}, {"turndown", "TURN -", "turndown"},
       {"turnup", "TURN +", "turnup"}, {"strafedown", "STRAFE -", "strafedown"}, {"strafeup", "STRAFE +", "strafeup"}},
      24);
  auto weapons = row(bottom, 20, 386, 1000, 90, kCombat, panelobj,
                     {{"decreaseweapon", "WEAPON -", "decreaseweapon"}, {"increaseweapon", "WEAPON +", "increaseweapon"},
                      {"fire1", "SHOT", "singleshot"}, {"fire2", "BURST", "fire"}},
                     24);
  auto moves = row(bottom, 20, 486, 1000, 90, kCombat, panelobj,
                   {{"jump", "JUMP", "jump"}, {"special1", "SPECIAL 1", "special1"}, {"special2", "SPECIAL 2", "special2"},
                    {"hit", "LASER HIT", "hit"}, {"multyhit", "BARRAGE", "multyhit"}, {"taser", "TASER", "taser"}},
                   22);
  label(bottom, "help", {30, 590, 980, 80}, "Complete a set of one family to unlock its special moves.", 24);

  panel.fire1 = weapons[2];
  panel.fire2 = weapons[3];
  body.special1 = moves[1];
  body.special2 = moves[2];
}

}  // namespace mf
