// Wings cycle none -> A -> B -> none; going back to none lets the robot land for 0.9 s with wings
// B still out, and a body change meanwhile leaves no stray wings.
#include "platform/render.h"
#include "showroom/menu_body.h"
#include "tests/showroom/showroom_fixture.h"

namespace mf::testing_showroom {
namespace {

using showroom::MenuBody;

class Wings : public ShowroomScene {
 protected:
  void SetUp() override { open(kShowroomCustomiserIndex, 11); }
  MenuBody& body() { return the<MenuBody>(); }
  int wings_shown() {
    int n = 0;
    // Both kinds of wings are counted over all six families, so a pair left on a hidden body is
    // found too.
    for (int f = 0; f < 6; ++f) n += body().wings_a[f]->active_self() + body().wings_b[f]->active_self();
    return n;
  }
};

TEST_F(Wings, CycleThroughNoneAThenBAndLandAfterNineTenths) {
  MenuBody& b = body();
  // An idle number other than zero is planted so the test can see that taking off clears it.
  b.anim->set_integer("idle", 4);
  struct Step {
    int wings;
    bool a_shown, b_shown, fly;
  } steps[] = {{1, true, false, true}, {2, false, true, true}, {0, false, true, false}};
  for (const Step& s : steps) {
    b.wings_on_off();
    EXPECT_EQ(b.wings, s.wings);
    EXPECT_EQ(b.wings_a[b.body]->active_self(), s.a_shown);
    EXPECT_EQ(b.wings_b[b.body]->active_self(), s.b_shown) << "wings B stay out while the robot lands";
    EXPECT_EQ(b.anim->get_bool("fly"), s.fly);
    if (s.fly) {
      EXPECT_EQ(b.anim->get_integer("idle"), 0);
    }
  }
  // The two waits stand on either side of the 0.9 s landing: wings B are still out at 0.85 s and
  // gone at 0.95 s.
  seconds(0.85);
  EXPECT_TRUE(b.wings_b[b.body]->active_self());
  seconds(0.1);
  EXPECT_FALSE(b.wings_b[b.body]->active_self());
  EXPECT_EQ(wings_shown(), 0);
}

TEST_F(Wings, ShownWingsWearTheBodyColour) {
  MenuBody& b = body();
  b.wings_on_off();
  b.body_material();
  EXPECT_EQ(slot_of(b.wings_a[b.body].get(), 0), b.material[b.body_mat_index[b.body][1]].get());
  // The wings' root is painted within the call, but its halves take over the material only when a
  // frame runs.
  frames(1);
  EXPECT_EQ(slot_of(b.wings_a[b.body]->find_child("L"), 0), slot_of(b.wings_a[b.body].get(), 0)) << "the halves follow";
}

TEST_F(Wings, BodyChangeWithWingsBMovesThemToTheNewBodyInItsColour) {
  MenuBody& b = body();
  b.wings_on_off();
  // The second press moves on from wings A to wings B, the kind this test carries to the new body.
  b.wings_on_off();
  int old = b.body;
  b.increase_body();
  int now = b.body;
  // If the body had not changed, the next two checks would contradict each other, so the test
  // stops here.
  ASSERT_NE(old, now);
  EXPECT_FALSE(b.wings_b[old]->active_self());
  EXPECT_TRUE(b.wings_b[now]->active_self());
  EXPECT_EQ(slot_of(b.wings_b[now].get(), 0), b.material[b.body_mat_index[now][1]].get());
  EXPECT_EQ(wings_shown(), 1);
}

TEST_F(Wings, BodyChangeWhileLandingLeavesNoStrayWings) {
  MenuBody& b = body();
  b.wings_on_off();
  b.wings_on_off();
  b.wings_on_off();  // landing starts
  int old = b.body;
  // The body changes 0.4 s into the landing, while wings B are still shown on the old body.
  seconds(0.4);
  b.increase_body();
  EXPECT_FALSE(b.wings_a[b.body]->active_self());
  EXPECT_FALSE(b.wings_b[b.body]->active_self()) << "the new body gets no wings";
  EXPECT_FALSE(b.wings_b[old]->active_in_hierarchy()) << "the old body, and its wings, are hidden";
  // Together with the 0.4 s before, this passes the 0.9 s landing. The count looks at each
  // object's own flag, so the old wings must really be switched off and not merely hidden with
  // their body.
  seconds(0.6);
  EXPECT_EQ(wings_shown(), 0);
  EXPECT_EQ(b.wings, 0);
}

TEST_F(Wings, RandomizeAndClearFoldTheWings) {
  MenuBody& b = body();
  // Both operations run in one scene, so the second pass relies on the first having brought the
  // wings back to 0; the assertion after the press checks that.
  for (const char* op : {"randomize", "deactivateall"}) {
    b.wings_on_off();
    ASSERT_EQ(b.wings, 1);
    b.call(op);
    EXPECT_EQ(b.wings, 0) << op;
    EXPECT_FALSE(b.anim->get_bool("fly")) << op;
    EXPECT_EQ(wings_shown(), 0) << op;
  }
}

}  // namespace
}  // namespace mf::testing_showroom
