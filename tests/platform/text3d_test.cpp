// World-space text: the live list the renderer draws from, where the text stands, its lines,
// and the floating coin text's whole life (rise with a tween, then go).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/text3d.h"
#include "platform/tween.h"

namespace mf {
namespace {

class Text3DTest : public ::testing::Test {
 protected:
  Text3DTest() {
    SceneManager::register_scene(0, "texts", [](Scene&) {});
    engine.load_scene_now(0);
  }
  Scene& scene() { return SceneManager::active(); }
  static bool listed(const Text3D* t) {
    const auto& live = Text3D::live();
    return std::find(live.begin(), live.end(), t) != live.end();
  }
  Engine engine;
};

TEST_F(Text3DTest, LiveListsEveryTextInCreationOrderUntilItIsDestroyed) {
  const std::size_t before = Text3D::live().size();
  Text3D& a = scene().create("a").add<Text3D>();
  GameObject& hidden = scene().create("b");
  Text3D& b = hidden.add<Text3D>();
  hidden.set_active(false);
  Text3D& c = scene().create("c").add<Text3D>();
  ASSERT_EQ(Text3D::live().size(), before + 3);
  EXPECT_EQ(Text3D::live()[before], &a);
  EXPECT_EQ(Text3D::live()[before + 1], &b) << "hidden ones are listed too";
  EXPECT_EQ(Text3D::live()[before + 2], &c);
  EXPECT_FALSE(b.active_and_enabled());

  destroy_immediate(hidden);
  EXPECT_FALSE(listed(&b));
  EXPECT_TRUE(listed(&a));
  EXPECT_TRUE(listed(&c));
}

TEST_F(Text3DTest, AnchorIsOffsetAlongTheObjectsOwnAxesInWorldUnits) {
  GameObject& o = scene().create("label");
  o.transform().set_position({1, 2, 3});
  o.transform().set_euler_angles({0, 90, 0});  // its x axis now points along world -z
  o.transform().local_scale = Vec3(4);         // does not stretch the offset
  Text3D& t = o.add<Text3D>();
  EXPECT_EQ(t.anchor_world_position(), Vec3(1, 2, 3));
  t.anchored_position = {0.5f, 1};
  const Vec3 anchor = t.anchor_world_position();
  EXPECT_NEAR(anchor.x, 1.0f, 1e-5f);
  EXPECT_NEAR(anchor.y, 3.0f, 1e-5f);
  EXPECT_NEAR(anchor.z, 2.5f, 1e-5f);
}

TEST_F(Text3DTest, LinesAreCountedByLineBreaks) {
  Text3D& t = scene().create("label").add<Text3D>();
  struct Case {
    const char* text;
    int lines;
  } cases[] = {{"", 0}, {"5$", 1}, {"+250M\nLEVEL 3", 2}, {"a\n", 2}, {"\n\n", 3}};
  for (const Case& c : cases) {
    t.text = c.text;
    EXPECT_EQ(t.line_count(), c.lines) << '"' << c.text << '"';
  }
}

TEST_F(Text3DTest, ACoinTextRisesAndIsGoneWhenItsTweenEnds) {
  GameObject& coin = scene().create("coin text");
  coin.transform().set_position({0, 2, 0});
  Text3D& text = coin.add<Text3D>();
  text.text = "5$";
  Tweens::move(coin.transform(), {0, 4, 0}, 1.0f).set_ease(Ease::OutBack).on_complete([h = coin.handle()] {
    if (h) destroy(*h);
  });
  engine.run_frames(30);
  EXPECT_GT(coin.transform().position().y, 3.0f);
  EXPECT_TRUE(listed(&text));
  Handle<GameObject> alive = coin.handle();
  engine.run_frames(30);  // ends, and the object goes at the end of that frame
  EXPECT_FALSE(alive);
  EXPECT_FALSE(listed(&text));
}

}  // namespace
}  // namespace mf
