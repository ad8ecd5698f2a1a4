// The showroom's screens (and the component lab) as a player sees them: every label keeps to its
// lines in the UI font, each row of the customiser has its buttons, and the customiser's robot
// stays inside the space the controls leave free, whatever it wears.
#include <algorithm>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/backends/gles/font_atlas.h"
#include "platform/camera.h"
#include "platform/render.h"
#include "platform/rich_text.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "showroom/menu_body.h"
#include "tests/platform/render_support.h"
#include "tests/showroom/showroom_fixture.h"
#include "tests/support/layout_check.h"

namespace mf::testing_showroom {
namespace {

// The widths the renderer lays text out with: its font, bold or regular as the label asks.
class FontWidths final : public TextMeasure {
 public:
  FontWidths(gles::FontAtlas& atlas, bool bold) : atlas_(atlas), bold_(bold) {}
  float width_of(std::string_view utf8, float font_size) const override {
    return atlas_.width_of(utf8, font_size, bold_);
  }
  float line_height(float font_size) const override {
    return atlas_.line_skip() / static_cast<float>(gles::FontAtlas::kRasterSize) * font_size;
  }

 private:
  gles::FontAtlas& atlas_;
  bool bold_;
};

const UiElement* element(Engine& engine, std::string_view name) {
  for (const UiLayer& layer : engine.ui().layout())
    for (const UiElement& e : layer.elements)
      if (e.object->name == name) return &e;
  return nullptr;
}

struct ScreenCase {
  const char* name;
  int index;
  test::Shape shape;
};

class SceneLabels : public ShowroomScene, public ::testing::WithParamInterface<ScreenCase> {};

// A label's text is broken only where it says so ("\n"), no line of it is a lone word, its lines
// fit its box's height, and the box lies inside the control that holds it (a swatch's hint).
TEST_P(SceneLabels, EveryLabelKeepsToItsLines) {
  open(GetParam().index);
  Screen::set_size(GetParam().shape.width, GetParam().shape.height);
  frames(2);
  testing::OffscreenRenderer screen(engine());
  if (!screen.ok()) GTEST_SKIP() << "no offscreen GL context here";
  gles::FontAtlas atlas;
  ASSERT_TRUE(atlas.ok());
  int checked = 0;
  for (const UiLayer& layer : engine().ui().layout())
    for (const UiElement& e : layer.elements) {
      if (!e.label || e.label->text.empty()) continue;
      const Label& l = *e.label;
      FontWidths widths(atlas, l.bold);
      const float size = l.font_size * e.scale.y;
      TextLayout laid = layout_text({RichSpan{l.text, ""}}, e.rect, size, l.alignment, widths);
      const int lines = 1 + static_cast<int>(std::count(l.text.begin(), l.text.end(), '\n'));
      EXPECT_EQ(laid.line_count, lines) << e.object->name << " \"" << l.text << "\" in " << e.rect.w << " px";
      EXPECT_LE(static_cast<float>(lines) * widths.line_height(size), e.rect.h + 0.5f)
          << e.object->name << " \"" << l.text << "\" at " << size << " px in a box " << e.rect.h << " px high";
      if (lines > 1) {
        std::istringstream text(l.text);
        for (std::string line; std::getline(text, line);)
          EXPECT_NE(line.find_first_of(' ', line.find_first_not_of(' ')), std::string::npos)
              << e.object->name << ": a line of one word, \"" << line << "\"";
      }
      if (const UiElement* holder = e.object->parent() ? element(engine(), e.object->parent()->name) : nullptr;
          holder && holder->selectable) {
        const Rect& in = holder->rect;
        EXPECT_TRUE(e.rect.x >= in.x - 0.5f && e.rect.y >= in.y - 0.5f && e.rect.max().x <= in.max().x + 0.5f &&
                    e.rect.max().y <= in.max().y + 0.5f)
            << e.object->name << " " << test::describe(e.rect) << " leaves " << holder->object->name << " "
            << test::describe(in);
      }
      ++checked;
    }
  EXPECT_GE(checked, 3) << "the screen's labels were found";
}

std::vector<ScreenCase> label_cases() {
  const test::Shape shapes[] = {{540, 960, 1}, {1024, 576, 1}, {1920, 1080, 1}};
  const std::pair<const char*, int> screens[] = {
      {"Customiser", kShowroomCustomiserIndex}, {"RobotDemo", kRobotDemoIndex}, {"ComponentLab", kLabSceneIndex}};
  std::vector<ScreenCase> out;
  for (const auto& [name, index] : screens)
    for (const test::Shape& shape : shapes) out.push_back({name, index, shape});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneLabels, ::testing::ValuesIn(label_cases()), [](const auto& info) {
  return std::string(info.param.name) + test::shape_name(info.param.shape);
});

class CustomiserLayout : public ShowroomScene {
 protected:
  void SetUp() override { open(kShowroomCustomiserIndex, 5); }

  Rect rect_of(std::string_view name) {
    const UiElement* e = element(engine(), name);
    EXPECT_NE(e, nullptr) << name;
    return e ? e->rect : Rect{};
  }

  // What the controls leave free: below the top bar, above the bottom panel, between the part
  // steppers on the left and the paint drums on the right.
  Rect free_area() {
    float left = 0, right = Screen::kReferenceWidth;
    for (const char* kind : {"head", "arms", "body", "legs"}) {
      left = std::max(left, rect_of(std::string("increase") + kind).max().x);
      right = std::min(right, rect_of(std::string(kind) + "material").x);
    }
    right = std::min(right, rect_of("basetexture").x);
    const float top = rect_of("topbar").max().y, bottom = rect_of("panel").y;
    return {left, top, right - left, bottom - top};
  }

  // The robot's shown meshes on screen (reference pixels), the widest over `seconds` of play.
  Rect robot_on_screen(double seconds_to_watch) {
    GameObject& robot = object("Plinkazor");
    Vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    for (int frame = 0; frame < static_cast<int>(seconds_to_watch * 60); frame += 6) {
      frames(6);
      for (MeshRenderer* r : robot.get_all_in_children<MeshRenderer>()) {
        if (!r->active_and_enabled()) continue;
        Vec3 a, b;
        r->world_bounds(a, b);
        for (int corner = 0; corner < 8; ++corner) {
          Vec3 p{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
          Vec3 s = Camera::main()->world_to_screen_point(p);
          lo = glm::min(lo, Vec2(s));
          hi = glm::max(hi, Vec2(s));
        }
      }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
};

TEST_F(CustomiserLayout, EveryPartRowHasItsButtons) {
  const char* rows[] = {"HEAD", "ARMS", "BODY", "LEGS", "BASE"};
  for (const char* row : rows) {
    const Rect label = rect_of(std::string("label_") + row);
    int buttons = 0;
    for (const UiLayer& layer : engine().ui().layout())
      for (const UiElement& e : layer.elements) {
        if (!e.selectable || e.rect.x > label.max().x) continue;  // the left column only
        const float y = e.rect.center().y;
        if (y > label.max().y && y < label.max().y + 120) ++buttons;
      }
    EXPECT_GE(buttons, 1) << row << " has no button under its label";
  }
  std::string why;
  EXPECT_TRUE(engine().ui().clickable_centre("basetexture_next", &why).has_value()) << why;
}

TEST_F(CustomiserLayout, TheRobotStaysInsideTheFreeArea) {
  using Look = void (showroom::MenuBody::*)();
  struct Case {
    const char* name;
    Look preset;
  } presets[] = {{"assasin", &showroom::MenuBody::assassin}, {"basic", &showroom::MenuBody::basic},
                 {"heavy", &showroom::MenuBody::heavy},     {"rlight", &showroom::MenuBody::light_preset},
                 {"service", &showroom::MenuBody::service}, {"work", &showroom::MenuBody::work}};
  const Rect free = free_area();
  auto& body = the<showroom::MenuBody>();
  for (const Case& c : presets) {
    (body.*c.preset)();
    for (int wings = 0; wings < 3; ++wings) {
      SCOPED_TRACE(std::string(c.name) + " wings " + std::to_string(wings));
      ASSERT_EQ(body.wings, wings);
      const Rect robot = robot_on_screen(2.0);
      EXPECT_GE(robot.x, free.x);
      EXPECT_LE(robot.max().x, free.max().x);
      EXPECT_GE(robot.y, free.y);
      EXPECT_LE(robot.max().y, free.max().y);
      body.wings_on_off();
    }
  }
}

// Both showroom screens and the component lab in a wide window: every control on the screen, apart from the others,
// big enough for a finger and uncovered.
struct WideCase {
  const char* name;
  int index;
  test::Shape shape;
};

class WideShowroom : public ShowroomScene, public ::testing::WithParamInterface<WideCase> {};

TEST_P(WideShowroom, EveryControlIsReachable) {
  open(GetParam().index);
  const test::Shape shape = GetParam().shape;
  Screen::set_size(shape.width, shape.height);
  frames(2);
  std::vector<Rect> banners;
  const auto controls = test::reachable_controls(engine().ui(), nullptr, banners);
  test::expect_reachable(engine().ui(), controls, banners, shape);
}

INSTANTIATE_TEST_SUITE_P(Screens, WideShowroom,
                         ::testing::Values(WideCase{"Customiser1024x576", kShowroomCustomiserIndex, {1024, 576, 1}},
                                           WideCase{"Customiser1920x1080", kShowroomCustomiserIndex, {1920, 1080, 1}},
                                           WideCase{"RobotDemo1024x576", kRobotDemoIndex, {1024, 576, 1}},
                                           WideCase{"RobotDemo1920x1080", kRobotDemoIndex, {1920, 1080, 1}},
                                           WideCase{"ComponentLab1024x576", kLabSceneIndex, {1024, 576, 1}},
                                           WideCase{"ComponentLab1920x1080", kLabSceneIndex, {1920, 1080, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::testing_showroom
