// The click path through the real engine: pointer events fed to the input phase, hit tests over
// the laid-out UI, clicks on the control pressed and released.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace mf {
namespace {

EngineConfig screen_of(float width, float height) {
  EngineConfig config;
  config.screen_width = width;
  config.screen_height = height;
  return config;
}

// Half-size screen, so that screen pixels and reference pixels differ.
class UiClickTest : public ::testing::Test {
 protected:
  Engine engine{screen_of(540, 960)};
  Scene& scene = SceneManager::active();
  GameObject& root = scene.create("Canvas");
  Canvas& canvas = root.add<Canvas>();

  // A button with a counter, at a rect given in reference pixels (top left anchored).
  Button& button(const char* name, Rect r, int& clicks, GameObject* parent = nullptr) {
    GameObject& o = scene.create(name, parent ? parent : &root);
    o.add<RectTransform>().anchor_at({0, 0}, r.size(), r.min());
    o.add<Image>();
    Button& b = o.add<Button>();
    b.on_click.add_listener([&clicks] { ++clicks; });
    return b;
  }
  void down(Vec2 reference) {
    InputFeed::pointer_move(Screen::reference_to_screen(reference));
    InputFeed::pointer_press(Screen::reference_to_screen(reference));
    engine.frame();
  }
  void move(Vec2 reference) {
    InputFeed::pointer_move(Screen::reference_to_screen(reference));
    engine.frame();
  }
  void up(Vec2 reference) {
    InputFeed::pointer_release(Screen::reference_to_screen(reference));
    engine.frame();
  }
  void tap(Vec2 reference) {
    down(reference);
    up(reference);
  }
};

TEST_F(UiClickTest, DownAndUpOverTheSameButtonClicksOnce) {
  int a = 0, b = 0;
  Button& first = button("a", {100, 100, 200, 100}, a);
  button("b", {400, 100, 200, 100}, b);
  down({150, 150});
  EXPECT_TRUE(first.pressed());
  move({160, 160});
  EXPECT_EQ(a, 0);  // a press alone is no click
  up({160, 160});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(first.pressed());
  engine.run_frames(3);
  EXPECT_EQ(a, 1);
}

TEST_F(UiClickTest, DownOnOneUpOnAnotherClicksNeither) {
  int a = 0, b = 0;
  Button& first = button("a", {100, 100, 200, 100}, a);
  button("b", {400, 100, 200, 100}, b);
  down({150, 150});
  move({450, 150});
  EXPECT_FALSE(first.pressed());  // held off the control: no pressed look
  up({450, 150});
  EXPECT_EQ(a + b, 0);
  // Leaving and coming back before the release still counts.
  down({150, 150});
  move({450, 150});
  move({150, 150});
  EXPECT_TRUE(first.pressed());
  up({150, 150});
  EXPECT_EQ(a, 1);
}

TEST_F(UiClickTest, DownAndUpInOneFrameClicks) {
  int a = 0;
  button("a", {100, 100, 200, 100}, a);
  Vec2 p = Screen::reference_to_screen({150, 150});
  InputFeed::pointer_move(p);
  InputFeed::pointer_press(p);
  InputFeed::pointer_release(p);
  engine.frame();
  EXPECT_EQ(a, 1);
}

TEST_F(UiClickTest, NonInteractableControlDoesNothingButBlocksWhatIsBelow) {
  int below = 0, above = 0;
  button("below", {100, 100, 400, 400}, below);
  Button& cover = button("cover", {150, 150, 100, 100}, above);
  cover.interactable = false;
  const Vec2 centre = Screen::reference_to_screen({200, 200});
  EXPECT_EQ(engine.ui().hit_test(centre), nullptr);
  EXPECT_TRUE(engine.ui().blocks_pointer(centre));
  tap({200, 200});
  EXPECT_EQ(below + above, 0);
  tap({400, 400});  // beside the cover
  EXPECT_EQ(below, 1);

  // A plain image on top blocks too; a text label lets taps through.
  GameObject& picture = scene.create("picture", &root);
  picture.add<RectTransform>().anchor_at({0, 0}, {50, 50}, {380, 380});
  picture.add<Image>();
  tap({400, 400});
  EXPECT_EQ(below, 1);
  picture.get<Image>()->raycast_target = false;
  picture.add<Label>().text = "x";
  tap({400, 400});
  EXPECT_EQ(below, 2);
}

TEST_F(UiClickTest, TapOnAButtonsChildGraphicClicksTheButton) {
  int clicks = 0;
  Button& b = button("buy", {100, 100, 300, 150}, clicks);
  GameObject& icon = scene.create("icon", &b.object());
  icon.add<RectTransform>().anchor_at({0, 0}, {60, 60}, {10, 10});
  icon.add<Image>();
  scene.create("caption", &b.object()).add<Label>().text = "Buy";
  tap({120, 120});  // on the icon
  tap({300, 200});  // on the caption
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiClickTest, HiddenAtTheReleaseIsNoClick) {
  int clicks = 0;
  Button& b = button("a", {100, 100, 200, 100}, clicks);
  down({150, 150});
  b.object().set_active(false);
  up({150, 150});
  b.object().set_active(true);
  engine.frame();
  EXPECT_EQ(clicks, 0);
  // Nor does a press that began while it was hidden count once it shows again.
  b.object().set_active(false);
  down({150, 150});
  b.object().set_active(true);
  up({150, 150});
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiClickTest, HiddenParentHidesItsChildrenFromHitsAndVisibleNames) {
  int clicks = 0;
  GameObject& panel = scene.create("winpanel", &root);
  panel.add<RectTransform>().stretch();
  button("btn_next", {100, 100, 200, 100}, clicks, &panel);
  EXPECT_EQ(engine.ui().visible_names(), (std::vector<std::string>{"Canvas", "winpanel", "btn_next"}));

  panel.set_active(false);
  EXPECT_EQ(engine.ui().visible_names(), (std::vector<std::string>{"Canvas"}));
  EXPECT_EQ(engine.ui().hit_test(Screen::reference_to_screen({150, 150})), nullptr);
  EXPECT_FALSE(engine.ui().blocks_pointer(Screen::reference_to_screen({150, 150})));
  tap({150, 150});
  EXPECT_EQ(clicks, 0);

  panel.set_active(true);
  tap({150, 150});
  EXPECT_EQ(clicks, 1);
  canvas.set_enabled(false);  // a canvas switched off shows nothing
  EXPECT_TRUE(engine.ui().visible_names().empty());
  tap({150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiClickTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
  int low = 0, high = 0, overlay = 0;
  button("low", {100, 100, 200, 200}, low);
  button("high", {150, 150, 200, 200}, high);
  tap({200, 200});
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);

  GameObject& popup = scene.create("popup");
  popup.add<Canvas>().sort_order = 10;
  button("overlay", {0, 0, 1080, 1920}, overlay, &popup);
  tap({200, 200});
  EXPECT_EQ(overlay, 1);
  EXPECT_EQ(high, 1);
}

TEST_F(UiClickTest, AControlScaledToNothingIsNotHit) {
  int clicks = 0;
  Button& b = button("a", {100, 100, 200, 100}, clicks);
  b.transform().local_scale = {0, 0, 1};  // a popup before it grows
  tap({100, 100});
  EXPECT_EQ(clicks, 0);
  b.transform().local_scale = {1, 1, 1};
  tap({100, 100});  // edges count as inside
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace mf
