// Input: pointer down/held/up frames, keys and axes.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/input.h"

namespace mf {
namespace {

// Feeds raw events through InputFeed and reads them back through Input after an engine frame. A
// press or release reads as down or up for the one frame that takes it in, while held lasts from
// the press until the release.
TEST(InputPointer, DownHeldUpEachInTheirFrame) {
  Engine engine;
  InputFeed::pointer_press({100, 200});
  engine.frame();
  EXPECT_TRUE(Input::pointer_down());
  EXPECT_TRUE(Input::pointer_held());
  EXPECT_FALSE(Input::pointer_up());
  EXPECT_EQ(Input::pointer_position(), Vec2(100, 200));
  InputFeed::pointer_move({150, 200});
  engine.frame();
  EXPECT_FALSE(Input::pointer_down());
  EXPECT_TRUE(Input::pointer_held());
  // The pointer went from x 100 to 150, and the axis gives those 50 divided by 20, so 2.5.
  EXPECT_FLOAT_EQ(Input::axis("Mouse X"), 50.0f / 20.0f);
  InputFeed::pointer_release({150, 200});
  engine.frame();
  EXPECT_TRUE(Input::pointer_up());
  EXPECT_FALSE(Input::pointer_held());
  engine.frame();
  EXPECT_FALSE(Input::pointer_up());
}

TEST(InputKeys, KeysDriveAxesUnlessOverridden) {
  Engine engine;
  InputFeed::key_press("d");
  engine.frame();
  EXPECT_TRUE(Input::key_down("d"));
  EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 1.0f);
  InputFeed::key_press("left");
  engine.frame();
  EXPECT_FALSE(Input::key_down("d"));
  EXPECT_TRUE(Input::key("d"));
  // Both keys are held, so right's 1 and left's -1 cancel out.
  EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 0.0f);
  InputFeed::set_axis("Horizontal", -0.5f);
  // An override is read at once, with no frame in between.
  EXPECT_FLOAT_EQ(Input::axis("Horizontal"), -0.5f);
  InputFeed::clear_axis("Horizontal");
  InputFeed::key_release("d");
  InputFeed::wheel(2);
  engine.frame();
  EXPECT_TRUE(Input::key_up("d"));
  // With the override cleared and "d" released, "left" is still held and gives -1.
  EXPECT_FLOAT_EQ(Input::axis("Horizontal"), -1.0f);
  EXPECT_FLOAT_EQ(Input::axis("Mouse ScrollWheel"), 2.0f);
}

}  // namespace
}  // namespace mf
