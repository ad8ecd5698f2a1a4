// The customiser's stepping rules: part families wrap round, materials cycle, and the special
// buttons follow a complete set.
#include "platform/app.h"
#include "platform/ui.h"
#include "showroom/menu_body.h"
#include "showroom/menu_textures.h"
#include "tests/showroom/showroom_fixture.h"

namespace mf::testing_showroom {
namespace {

using showroom::MenuBody;

// Anything below 0 becomes 5 and anything above 5 becomes 0. This is not a modulo: -2 gives 5
// rather than 4, and 7 gives 0 rather than 1.
TEST(ShowroomRules, WrapKeepsFamiliesInRange) {
  struct Case {
    int in, out;
  } cases[] = {{-1, 5}, {-2, 5}, {0, 0}, {3, 3}, {5, 5}, {6, 0}, {7, 0}};
  for (const Case& c : cases) EXPECT_EQ(showroom::wrap_family(c.in), c.out) << c.in;
}

TEST(ShowroomRules, NextMaterialVisitsAllEightThenWraps) {
  struct Case {
    int in, out;
  } cases[] = {{0, 1}, {3, 4}, {6, 7}, {7, 0}};
  for (const Case& c : cases) EXPECT_EQ(showroom::next_material(c.in), c.out) << c.in;
  // Starting at 6, eight steps run 7, 0, 1, 2, 3, 4, 5, 6, so the cycle has exactly eight members
  // and skips none.
  int m = 6;
  for (int i = 0; i < 8; ++i) m = showroom::next_material(m);
  EXPECT_EQ(m, 6);
}

// Every test starts from the random robot of seed 5. Tests that need a certain family set it
// themselves and do not count on what the seed gives.
class Customiser : public ShowroomScene {
 protected:
  void SetUp() override { open(kShowroomCustomiserIndex, 5); }
  MenuBody& body() { return the<MenuBody>(); }
  int shown_count(const MenuBody::PerFamily<Handle<GameObject>>& parts) {
    int n = 0;
    // A family may have no object for a kind of part; the handle is tested first, so an empty one
    // counts as not shown.
    for (auto& p : parts) n += p && p->active_self() ? 1 : 0;
    return n;
  }
};

// The family of each part is random, so only the count is fixed: one head, body, pair of arms and
// pair of legs. The base material is not random and starts at 6.
TEST_F(Customiser, StartsWithOneRandomRobotWithoutFaceOrWings) {
  MenuBody& b = body();
  for (auto* parts : {&b.Ghead, &b.Gbody, &b.Garms, &b.Glegs}) EXPECT_EQ(shown_count(*parts), 1);
  EXPECT_EQ(shown_count(b.Gface), 0);
  EXPECT_FALSE(b.face);
  EXPECT_EQ(b.wings, 0);
  EXPECT_EQ(b.base_mat_index, 6);
  EXPECT_FALSE(b.weapon_a->active_self());
  EXPECT_FALSE(b.weapon_b->active_self());
  EXPECT_TRUE(b.Ghead[b.head]->active_self());
}

TEST_F(Customiser, StepsWrapForEveryKindAndShowOnlyTheNewPart) {
  MenuBody& b = body();
  struct Case {
    const char* step;
    // The pointers to the index and to the part list let one loop cover all four kinds of part.
    int MenuBody::*index;
    MenuBody::PerFamily<Handle<GameObject>> MenuBody::*parts;
    int from, to;
  } cases[] = {
      {"decreasehead", &MenuBody::head, &MenuBody::Ghead, 0, 5}, {"increasehead", &MenuBody::head, &MenuBody::Ghead, 5, 0},
      {"decreasearms", &MenuBody::arms, &MenuBody::Garms, 0, 5}, {"increasearms", &MenuBody::arms, &MenuBody::Garms, 5, 0},
      {"decreasebody", &MenuBody::body, &MenuBody::Gbody, 0, 5}, {"increasebody", &MenuBody::body, &MenuBody::Gbody, 5, 0},
      {"decreaselegs", &MenuBody::legs, &MenuBody::Glegs, 0, 5}, {"increaselegs", &MenuBody::legs, &MenuBody::Glegs, 5, 0},
      {"increaselegs", &MenuBody::legs, &MenuBody::Glegs, 2, 3},
  };
  for (const Case& c : cases) {
    auto& parts = b.*c.parts;
    // The starting family is forced by hand, since the seed picks a random one. Hiding comes
    // before showing: if the current family already is the wanted one, the other order would leave
    // no part visible.
    parts[b.*c.index]->set_active(false);
    b.*c.index = c.from;
    parts[c.from]->set_active(true);
    ASSERT_TRUE(b.call(c.step)) << c.step;
    EXPECT_EQ(b.*c.index, c.to) << c.step;
    EXPECT_TRUE(parts[c.to]->active_self()) << c.step;
    // The count catches an old part left visible beside the new one, which the check on the new
    // part alone would miss.
    EXPECT_EQ(shown_count(parts), 1) << c.step;
  }
}

TEST_F(Customiser, FaceFollowsTheHeadFamily) {
  MenuBody& b = body();
  b.face_on_off();
  ASSERT_TRUE(b.face);
  // The old family is remembered because increase_head overwrites the index, and the face that
  // must vanish belongs to the old head.
  int old = b.head;
  b.increase_head();
  EXPECT_FALSE(b.Gface[old]->active_self());
  EXPECT_TRUE(b.Gface[b.head]->active_self());
  b.face_on_off();
  EXPECT_FALSE(b.Gface[b.head]->active_self());
}

TEST_F(Customiser, HeadMaterialAfterSevenAppliesZeroAndPaintsTheFaceToo) {
  MenuBody& b = body();
  b.complete_set(1);  // all B
  while (b.head_mat_index[1][1] != 7) b.head_material();
  // The loop above stops at 7, so this press is the one that wraps. The new index must be used for
  // the slot as well: both head and face have to hold material 0, not just count it.
  b.head_material();
  EXPECT_EQ(b.head_mat_index[1][1], 0);
  EXPECT_EQ(b.face_mat_index[1][1], 0);
  EXPECT_EQ(slot_of(b.Ghead[1].get(), b.head_mat_index[1][0]), b.material[0].get());
  EXPECT_EQ(slot_of(b.Gface[1].get(), b.face_mat_index[1][0]), b.material[0].get());
  EXPECT_EQ(b.text_parts[0]->get<showroom::MenuTextures>()->texture, 0) << "the head drum points at the new material";
}

TEST_F(Customiser, CheckSetEnablesSpecialsOnlyForACompleteSet) {
  MenuBody& b = body();
  // A known value of 4 lets the first row show that an incomplete set does not write the
  // parameter.
  b.anim->set_integer("robot", 4);
  struct Case {
    // The rows run in order on one robot, and "robot" carries over between them: after 2, 2, 2, 2
    // sets it to 2, the two incomplete rows that follow must still read 2, until the set of fives
    // changes it. The body column stands last here.
    int head, arms, legs, body;
    bool enabled;
    int robot;  // "robot" afterwards
  } cases[] = {
      {3, 3, 3, 4, false, 4},  // an incomplete set leaves "robot" as it was
      {2, 2, 2, 2, true, 2},
      {2, 2, 2, 5, false, 2},
      {0, 1, 0, 0, false, 2},
      {5, 5, 5, 5, true, 5},
  };
  for (const Case& c : cases) {
    // The indices are written directly, without the stepping operations, so check_set alone is
    // responsible for the buttons and the parameter.
    b.head = c.head;
    b.arms = c.arms;
    b.legs = c.legs;
    b.body = c.body;
    b.check_set();
    EXPECT_EQ(b.special1->interactable, c.enabled);
    EXPECT_EQ(b.special2->interactable, c.enabled);
    EXPECT_EQ(b.anim->get_integer("robot"), c.robot);
  }
}

TEST_F(Customiser, ExitGameQuits) {
  // The call only raises a quit request, so the test goes on running and can read it.
  body().exit_game();
  EXPECT_TRUE(App::quit_requested());
}

}  // namespace
}  // namespace mf::testing_showroom
