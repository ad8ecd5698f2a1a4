// Layout helpers of the scenes: labels that share one text size, and cards kept clear of the
// screen's top edge and of the banner strip in every window shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/rich_text.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "scenes/ui_shape.h"

namespace mf {
namespace {

class TextSizeGroupTest : public ::testing::Test {
 protected:
  static constexpr float kWidth = 400.0f, kSize = 60.0f;
  FitText& caption(const std::string& text, float y) {
    GameObject& o = scene.create(text, &root);
    o.add<RectTransform>().anchor_at({0.5f, 0.0f}, {kWidth, 100.0f}, {0.0f, y});
    o.add<Label>().text = text;
    FitText& fit = o.add<FitText>();
    fit.font_size = kSize;
    fit.min_size = 10.0f;
    return fit;
  }
  // A frame, and the picture brought up to date as a renderer would see it.
  void frame() {
    engine.run_frames(1);
    engine.update_picture();
  }
  // The size `text` alone fits the rect at.
  float alone(const std::string& text) {
    const float wide = engine.ui().text_measure().width_of(text, kSize);
    return std::min(kSize, kSize * kWidth / wide);
  }

  Engine engine;
  Scene& scene = SceneManager::active();
  GameObject& root = scene.create("Canvas");
  Canvas& canvas = root.add<Canvas>();
};

TEST_F(TextSizeGroupTest, EveryLabelTakesTheSmallestFitHiddenOnesIncluded) {
  FitText& sound = caption("SOUND  ON", 0);
  FitText& vibration = caption("VIBRATION  OFF", 200);
  FitText& music = caption("MUSIC  ON", 400);
  vibration.object().set_active(false);  // a switch's other look, not shown yet
  share_text_size({&sound, &vibration, &music});
  frame();
  const float shared = alone("VIBRATION  OFF");
  ASSERT_LT(shared, kSize - 1.0f) << "the long caption should have to shrink";
  for (FitText* f : {&sound, &vibration, &music}) EXPECT_NEAR(f->get<Label>()->font_size, shared, 1e-3f);

  // The long one shortened, the group grows back together; an ungrouped label keeps its own fit.
  vibration.get<Label>()->text = "VIB";
  frame();
  for (FitText* f : {&sound, &vibration, &music}) EXPECT_NEAR(f->get<Label>()->font_size, kSize, 1e-3f);
  FitText& other = caption("A CAPTION OF ITS OWN, FAR TOO LONG", 600);
  frame();
  EXPECT_NEAR(other.get<Label>()->font_size, alone("A CAPTION OF ITS OWN, FAR TOO LONG"), 1e-3f);
  EXPECT_NEAR(sound.get<Label>()->font_size, kSize, 1e-3f);
}

struct RoomCase {
  const char* name;
  float screen_w, screen_h;
  Vec2 card;
  float top;    // expected, from the top of the screen's canvas
  float scale;  // expected
};

class ScreenRoomTest : public ::testing::TestWithParam<RoomCase> {};

TEST_P(ScreenRoomTest, CardsKeepClearOfTheTopAndTheBannerShrinkingOnlyWhenTheyMust) {
  const RoomCase& c = GetParam();
  EngineConfig config;
  config.screen_width = c.screen_w;
  config.screen_height = c.screen_h;
  Engine engine(config);
  Screen::set_turned_landscape(true);
  Scene& scene = SceneManager::active();
  GameObject& root = scene.create("Canvas");
  root.add<Canvas>();
  GameObject& panel = scene.create("panel", &root);
  RectTransform& panel_rect = panel.add<RectTransform>();
  panel_rect.stretch();
  GameObject& card = scene.create("card", &panel);
  RectTransform& card_rect = card.add<RectTransform>();
  card_rect.anchor_at({0.5f, 0.5f}, c.card, {0, -75});
  ScreenRoom& room = card.add<ScreenRoom>();
  room.top = 80;
  room.bottom = 150;
  room.offset = -75;
  panel.set_active(false);
  engine.run_frames(1);
  panel.set_active(true);  // placed as it is shown
  engine.ui().layout();

  const Rect screen = panel_rect.reference_rect();
  const Rect r = card_rect.reference_rect();
  EXPECT_NEAR(r.y - screen.y, c.top, 0.01f);
  EXPECT_NEAR(r.h, c.card.y * c.scale, 0.01f);
  EXPECT_NEAR(r.w, c.card.x * c.scale, 0.01f);
  EXPECT_NEAR(r.center().x, screen.center().x, 0.01f);
  EXPECT_LE(r.y + r.h, screen.y + screen.h - 150 + 0.01f) << "the card reaches the banner strip";
}

INSTANTIATE_TEST_SUITE_P(
    WindowShapes, ScreenRoomTest,
    ::testing::Values(
        // Portrait keeps its look: centred above the banner strip.
        RoomCase{"PortraitPanel", 1080, 1920, {960, 790}, 960 - 75 - 395, 1.0f},
        RoomCase{"PortraitTallCard", 1080, 1920, {1000, 1600}, 960 - 75 - 800, 1.0f},
        RoomCase{"TallerPhone", 1080, 2400, {960, 880}, 1200 - 75 - 440, 1.0f},
        // Wide windows are 1080 reference pixels high: the card moves down, or shrinks to fit.
        RoomCase{"WideMovedDown", 1920, 1080, {960, 790}, 80, 1.0f},
        RoomCase{"WideShrunk", 1280, 720, {960, 880}, 80, 850.0f / 880.0f},
        RoomCase{"WideTallCard", 1024, 576, {1700, 900}, 80, 850.0f / 900.0f},
        // A squarer landscape window has the height: unchanged.
        RoomCase{"FourByThree", 1024, 768, {960, 880}, 720 - 75 - 440, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf
