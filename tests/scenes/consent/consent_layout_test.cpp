// The consent screen at every window shape: its answers lie on the screen, apart, big enough for
// a finger and uncovered, and the card with its text stays on the screen, below the title.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "scenes/consent/consent_scene.h"
#include "tests/support/layout_check.h"

namespace mf {
namespace {

using test::Shape;

class ConsentLayout : public ::testing::TestWithParam<Shape> {
 protected:
  ConsentLayout() : engine_(config()) {
    register_consent_scene();
    engine_.load_scene_now(kConsentSceneIndex);
    engine_.run_frames(2);
  }
  EngineConfig config() const {
    EngineConfig c;
    c.screen_width = GetParam().width;
    c.screen_height = GetParam().height;
    return c;
  }
  Rect on_screen(const char* name) {
    GameObject* o = SceneManager::active().find(name);
    EXPECT_TRUE(o && o->active_in_hierarchy()) << name;
    return o ? test::to_screen(o->get<RectTransform>()->reference_rect()) : Rect{};
  }
  Engine engine_;
};

TEST_P(ConsentLayout, TheAnswersAndTheTermsFitTheScreen) {
  SCOPED_TRACE(test::shape_name(GetParam()));
  std::vector<Rect> banners;
  const auto controls = test::reachable_controls(engine_.ui(), nullptr, banners);
  ASSERT_EQ(controls.size(), 2u);
  test::expect_reachable(engine_.ui(), controls, banners, GetParam());

  const Rect screen{0, 0, Screen::width(), Screen::height()};
  const Rect card = on_screen("TermsPanel"), title = on_screen("title"), text = on_screen("terms_text");
  for (const Rect& r : {card, title}) {  // the title's box may reach onto the card, its words not
    EXPECT_GE(r.x, -0.5f) << test::describe(r);
    EXPECT_GE(r.y, -0.5f) << test::describe(r);
    EXPECT_LE(r.max().x, screen.w + 0.5f) << test::describe(r);
    EXPECT_LE(r.max().y, screen.h + 0.5f) << test::describe(r);
  }
  EXPECT_LT(title.center().y, card.y) << "the title " << test::describe(title) << " on the card";
  for (const auto& c : controls)
    EXPECT_FALSE(test::overlap(text, c.rect)) << "the terms run under " << c.name;
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, ConsentLayout,
                         ::testing::Values(Shape{540, 960, 1.0f}, Shape{1080, 1920, 2.625f}, Shape{1024, 576, 1.0f},
                                           Shape{1920, 1080, 1.0f}),
                         [](const auto& info) { return test::shape_name(info.param); });

}  // namespace
}  // namespace mf
