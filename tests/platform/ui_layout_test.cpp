// UI layout: canvases on other aspect ratios, anchors, scales, the Transform kept in step with
// the rect, and world-space canvases.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace mf {
namespace {

// Builds small scenes, lays them out and compares where the rects land with worked numbers, in
// reference pixels, real screen pixels or world units. An Engine exists before a test touches the
// active scene; rects then hang below a canvas and are read back through reference_rect(),
// screen_rect(), the Transform or hit_test(). Rects count y downwards, while the Transform counts
// it upwards, so signs flip between the two. The fill test at the end needs no canvas, since it
// hands filled_rect() its rect directly.
EngineConfig screen_of(float width, float height) {
  EngineConfig config;
  config.screen_width = width;
  config.screen_height = height;
  return config;
}

// The tolerance is there because some expected values have no exact float, such as the canvas
// height 1920 / 1.125 = 1706.67 of the 2160 x 1920 case.
void expect_rect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.w, expected.w, 1e-3f);
  EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

RectTransform& add_rect(Scene& scene, const char* name, GameObject& parent) {
  return scene.create(name, &parent).add<RectTransform>();
}

// The canvas origin can be negative: the 1080 x 1920 frame keeps its corner at (0, 0), and a
// canvas of another size shares the frame's centre, (540, 960).
struct AspectCase {
  float screen_w, screen_h;
  Rect canvas;  // the canvas in reference pixels
};

class UiAspect : public ::testing::TestWithParam<AspectCase> {};

TEST_P(UiAspect, StretchFillsTheScreenAndCornersStayInTheirCorners) {
  const AspectCase& c = GetParam();
  Engine engine(screen_of(c.screen_w, c.screen_h));
  Scene& scene = SceneManager::active();
  GameObject& root = scene.create("Canvas");
  Canvas& canvas = root.add<Canvas>();

  RectTransform& panel = add_rect(scene, "panel", root);
  // The margins go left, top, right, bottom, so the panel loses 10 + 30 = 40 in width and 20 + 40
  // = 60 in height.
  panel.stretch(10, 20, 30, 40);
  RectTransform& top_right = add_rect(scene, "top_right", root);
  // The anchor serves as the pivot too: the rect's own top right corner sits 20 left of and 30
  // below the canvas corner, which puts its left edge at 20 + 200 = 220 from the right.
  top_right.anchor_at({1, 0}, {200, 100}, {-20, 30});
  RectTransform& bottom_left = add_rect(scene, "bottom_left", root);
  bottom_left.anchor_at({0, 1}, {100, 50}, {15, -25});
  engine.ui().layout();

  const Rect& k = c.canvas;
  expect_rect(canvas.reference_rect(), k);
  expect_rect(panel.reference_rect(), {k.x + 10, k.y + 20, k.w - 40, k.h - 60});
  expect_rect(top_right.reference_rect(), {k.x + k.w - 220, k.y + 30, 200, 100});
  expect_rect(bottom_left.reference_rect(), {k.x + 15, k.y + k.h - 75, 100, 50});

  // In real pixels the corner control keeps its distance from the real corner.
  const float scale = Screen::ui_scale();
  Rect on_screen = top_right.screen_rect();
  EXPECT_NEAR(on_screen.x + on_screen.w, c.screen_w - 20 * scale, 1e-2f);
  EXPECT_NEAR(on_screen.y, 30 * scale, 1e-2f);
  EXPECT_NEAR(on_screen.w, 200 * scale, 1e-2f);
  // The panel covers the whole real screen less its margins.
  Rect panel_px = panel.screen_rect();
  EXPECT_NEAR(panel_px.x, 10 * scale, 1e-2f);
  EXPECT_NEAR(panel_px.y + panel_px.h, c.screen_h - 40 * scale, 1e-2f);
}

// The smaller of the two width and height ratios sets the scale, and the other axis gets the spare
// room. For 720 x 1920 the scale is 720 / 1080 = 2/3, so the canvas is 1920 / (2/3) = 2880 high
// and starts at (1920 - 2880) / 2 = -480.
INSTANTIATE_TEST_SUITE_P(AspectRatios, UiAspect,
                         ::testing::Values(AspectCase{1080, 1920, {0, 0, 1080, 1920}},
                                           AspectCase{540, 960, {0, 0, 1080, 1920}},
                                           AspectCase{1080, 2400, {0, -240, 1080, 2400}},
                                           AspectCase{720, 1920, {0, -480, 1080, 2880}},
                                           AspectCase{1440, 1920, {-180, 0, 1440, 1920}},
                                           // Landscape fits a 1920 x 1080 reference, centred on the
                                           // same frame.
                                           AspectCase{1920, 1080, {-420, 420, 1920, 1080}},
                                           AspectCase{1024, 576, {-420, 420, 1920, 1080}},
                                           AspectCase{2160, 1920, {-420, 960 - 1920 / 2.25f, 1920, 1920 / 1.125f}}),
                         [](const auto& info) {
                           // The cast to int matters: to_string on a float would give
                           // "720.000000", and a test name may not hold a dot. The sizes must stay
                           // distinct, as they are the whole name.
                           const AspectCase& c = info.param;
                           return std::to_string(static_cast<int>(c.screen_w)) + "x" +
                                  std::to_string(static_cast<int>(c.screen_h));
                         });

class UiLayoutTest : public ::testing::Test {
 protected:
  // Members initialise in this order and each needs the one before it, so keep the engine first:
  // the scene is looked up, the root is created in it, and the canvas is added to the root.
  Engine engine;
  Scene& scene = SceneManager::active();
  GameObject& root = scene.create("Canvas");
  Canvas& canvas = root.add<Canvas>();
};

TEST_F(UiLayoutTest, ChildrenFollowAnchorsPivotsAndParentScale) {
  RectTransform& parent = add_rect(scene, "parent", root);
  parent.anchor_at({0, 0}, {400, 200}, {100, 100});  // top left corner at (100, 100)
  RectTransform& child = add_rect(scene, "child", parent.object());
  // The anchors span the parent's right half, x 300 to 500 and y 100 to 300. The size delta takes
  // 20 off each side, leaving 180 x 180, and the offset moves the top left pivot from (300, 100)
  // to (310, 110).
  child.anchor_min = {0.5f, 0.0f};
  child.anchor_max = {1.0f, 1.0f};
  child.pivot = {0.0f, 0.0f};
  child.size_delta = {-20, -20};
  child.anchored_position = {10, 10};
  GameObject& fill = scene.create("fill", &child.object());  // no RectTransform: fills its parent

  engine.ui().layout();
  expect_rect(child.reference_rect(), {310, 110, 180, 180});

  parent.transform().local_scale = {0.5f, 0.5f, 1.0f};  // about the parent's pivot, its top left
  // Scaling by a half about (100, 100) halves the child's distance from that point as well as its
  // size: 100 + 210 / 2 = 205 and 100 + 10 / 2 = 105.
  const auto& layers = engine.ui().layout();
  expect_rect(parent.reference_rect(), {100, 100, 200, 100});
  expect_rect(child.reference_rect(), {205, 105, 90, 90});
  ASSERT_EQ(layers.size(), 1u);
  // The fill has no rect component to ask, so its result is looked up among the layer's elements
  // by object address.
  auto it = std::find_if(layers[0].elements.begin(), layers[0].elements.end(),
                         [&](const UiElement& e) { return e.object == &fill; });
  ASSERT_NE(it, layers[0].elements.end());
  expect_rect(it->rect, {205, 105, 90, 90});
  EXPECT_FLOAT_EQ(it->scale.y, 0.5f);
}

TEST_F(UiLayoutTest, LayoutWritesTheTransformAndAMovedTransformMovesTheRect) {
  RectTransform& button = add_rect(scene, "button", root);
  button.anchor_at({0.5f, 0.5f}, {100, 100}, {50, -200});
  engine.ui().layout();
  // The pivot relative to the canvas centre, y up.
  EXPECT_FLOAT_EQ(button.transform().local_position.x, 50);
  EXPECT_FLOAT_EQ(button.transform().local_position.y, 200);

  button.transform().local_position.x += 30;  // game code or a tween moves it
  button.transform().local_position.y += 40;
  // Read before the next layout(), so the rect has to pick up the moved Transform by itself. The
  // move of (30, 40) turns the offset (50, -200) into (80, -240), and half the size, 50, leads
  // from the pivot to the top left corner.
  expect_rect(button.reference_rect(), {540 + 80 - 50, 960 - 240 - 50, 100, 100});
  engine.ui().layout();
  // The layout takes the move over into anchored_position, with y negated.
  EXPECT_EQ(button.anchored_position, Vec2(80, -240));
  // Laying out again does not move it a second time.
  engine.ui().layout();
  EXPECT_EQ(button.anchored_position, Vec2(80, -240));
  expect_rect(button.reference_rect(), {570, 670, 100, 100});
}

TEST_F(UiLayoutTest, CanvasesDrawBySortOrderThenHierarchyWorldSpaceFirst) {
  GameObject& top = scene.create("top");
  top.add<Canvas>().sort_order = 5;
  // Created before on_root, yet drawn after it: a nested canvas forms a layer of its own, so its
  // parent's elements all come first.
  GameObject& nested = scene.create("nested", &root);  // its own tree, after its parent's
  nested.add<Canvas>();
  GameObject& world = scene.create("world");
  world.add<Canvas>().render_mode = RenderMode::WorldSpace;
  scene.create("on_root", &root);
  scene.create("in_nested", &nested);

  const auto& layers = engine.ui().layout();
  std::vector<std::string> order;
  for (const UiLayer& l : layers) order.push_back(l.canvas->object().name);
  EXPECT_EQ(order, (std::vector<std::string>{"world", "Canvas", "nested", "top"}));
  EXPECT_EQ(engine.ui().visible_names(),
            (std::vector<std::string>{"world", "Canvas", "on_root", "nested", "in_nested", "top"}));

  // Two ways to hide a canvas: switching off the component, or deactivating the whole object,
  // which takes in_nested away with it.
  top.get<Canvas>()->set_enabled(false);
  nested.set_active(false);
  EXPECT_EQ(engine.ui().visible_names(), (std::vector<std::string>{"world", "Canvas", "on_root"}));
}

TEST_F(UiLayoutTest, WorldSpaceCanvasIsLaidOutInWorldUnitsAndHitThroughTheCamera) {
  GameObject& eye = scene.create("eye");
  eye.tag = "MainCamera";
  eye.add<Camera>();
  eye.transform().local_position = {0, 0, -10};

  GameObject& bar_root = scene.create("health");
  Canvas& bar_canvas = bar_root.add<Canvas>();
  bar_canvas.render_mode = RenderMode::WorldSpace;
  // At 0.01 units per pixel the canvas measures 2 x 0.4 world units. Centred on (2, 1), it spans x
  // from 1 to 3 and y from 0.8 to 1.2.
  bar_canvas.size = {200, 40};
  bar_canvas.world_units_per_pixel = 0.01f;
  bar_root.transform().local_position = {2, 1, 0};
  RectTransform& fill = add_rect(scene, "fill", bar_root);
  fill.anchor_at({0, 0.5f}, {100, 40});  // the left half, pivot on its left edge
  fill.object().add<Button>();
  engine.ui().layout();

  expect_rect(fill.reference_rect(), {0, 0, 100, 40});
  // Pivot at the canvas's left edge: 100 px = 1 world unit left of the canvas centre.
  EXPECT_NEAR(fill.transform().position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(fill.transform().position().y, 1.0f, 1e-5f);
  // Canvas pixel (0, 0) is the top left corner, hence the higher y of 1 + 20 * 0.01 = 1.2.
  Vec3 corner = Vec3(bar_canvas.canvas_to_world() * Vec4(0, 0, 0, 1));
  EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
  EXPECT_NEAR(corner.y, 1.2f, 1e-5f);

  Camera& camera = *eye.get<Camera>();
  // The fill covers world x from 1 to 2, so its centre is at 1.5; the point at 2.5 below lies on
  // the canvas but outside the button.
  Vec3 centre_px = camera.world_to_screen_point({1.5f, 1.0f, 0.0f});
  Rect px = fill.screen_rect();
  EXPECT_NEAR(px.center().x, centre_px.x, 0.5f);
  EXPECT_NEAR(px.center().y, centre_px.y, 0.5f);
  EXPECT_EQ(engine.ui().hit_test({centre_px.x, centre_px.y}), fill.object().get<Button>());
  Vec3 right_half = camera.world_to_screen_point({2.5f, 1.0f, 0.0f});
  EXPECT_EQ(engine.ui().hit_test({right_half.x, right_half.y}), nullptr);

  // Turned away behind the camera: not on screen, not hit.
  bar_root.transform().local_position = {2, 1, -20};
  EXPECT_EQ(fill.screen_rect(), Rect{});
  // The same screen point that hit the button before, so only the canvas's new place can explain
  // the miss.
  EXPECT_EQ(engine.ui().hit_test({centre_px.x, centre_px.y}), nullptr);
}

TEST(UiImage, FilledRectShrinksFromItsOrigin) {
  Engine engine;
  GameObject& o = SceneManager::active().create("bar");
  Image& image = o.add<Image>();
  const Rect full{10, 20, 200, 40};
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    Rect expected;
  };
  // The kept part stays against the origin's side: a quarter of 200 is 50, which from the right
  // starts at 10 + 150 = 160. Amounts are clamped to 0 and 1, and a radial fill leaves the rect
  // whole.
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {10, 20, 50, 40}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {160, 20, 50, 40}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {10, 40, 200, 20}},
      {FillMethod::Vertical, FillOrigin::Top, 0.5f, {10, 20, 200, 20}},
      {FillMethod::Horizontal, FillOrigin::Left, -1.0f, {10, 20, 0, 40}},  // health below 0
      {FillMethod::Horizontal, FillOrigin::Left, 3.0f, full},
      {FillMethod::Radial, FillOrigin::Top, 0.3f, full},
  };
  // One image serves all the cases, so each pass has to set all three fields or it would inherit
  // the last case's values.
  for (const Case& c : cases) {
    image.fill_method = c.method;
    image.fill_origin = c.origin;
    image.fill_amount = c.amount;
    SCOPED_TRACE(c.amount);
    expect_rect(image.filled_rect(full), c.expected);
  }
}

}  // namespace
}  // namespace mf
