// The playable robot on its physics body: what it does to the velocity, jumps only from the
// ground, strafe keys, mouse-held shooting Poses, weapon picks and part swaps.
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "showroom/camera_robot.h"
#include "showroom/robot_movement.h"
#include "showroom/tr_weapon.h"
#include "tests/showroom/showroom_fixture.h"

namespace mf::testing_showroom {
namespace {

using showroom::RobotMovement;

// Drives the demo robot in a really loaded scene by feeding it keys, axes and mouse buttons,
// running frames, and then reading its flags, its animator's parameters and its body's velocity.
// Input takes effect in the frames run after it is fed, so the tests press, step and check in that
// order, and release before the next case. Several checks depend on elapsed time, because control,
// jumping and weapon visibility change at different moments after a key. The accessors look the
// robot up in the scene again at each call.
class Robot : public ShowroomScene {
 protected:
  void SetUp() override {
    open(kRobotDemoIndex, 31);
    seconds(0.5);  // settle on the ground
  }
  // The walking tests end with Vertical still set. Clearing it here rather than in their bodies
  // means it also happens when a failed ASSERT leaves a test early.
  void TearDown() override {
    InputFeed::clear_axis("Vertical");
    InputFeed::clear_axis("Horizontal");
  }
  RobotMovement& robot() { return the<RobotMovement>(); }
  Animator& anim() { return *robot().anim; }
  Rigidbody& body() { return *robot().rigid; }
};

TEST_F(Robot, StandsOnTheGroundAtStart) {
  EXPECT_TRUE(robot().grounded);
  EXPECT_TRUE(anim().get_bool("grounded"));
  EXPECT_TRUE(robot().active);
  EXPECT_EQ(robot().weapon, 0);
  EXPECT_FALSE(robot().weapon_a->active_self());
}

TEST_F(Robot, StandingStillLeavesTheBodyAlone) {
  body().set_velocity({0, 4, 0});
  frames(1);
  EXPECT_GT(body().velocity().y, 3.5f) << "only gravity acts";
  seconds(1.5);
  EXPECT_TRUE(robot().grounded);
}

TEST_F(Robot, WalkingSetsTheVelocityAlongForward) {
  InputFeed::set_axis("Vertical", 1);
  frames(2);
  Vec3 forward = robot().transform().forward();
  float walk = anim().get_float("walk");
  EXPECT_EQ(walk, 1.0f);
  Vec3 v = body().velocity();
  // The vertical speed is dropped before projecting, so gravity cannot disturb the comparison with
  // the walking speed.
  float along = glm::dot(Vec3(v.x, 0, v.z), forward);
  EXPECT_NEAR(along, 1.35f + robot().run * 0.25f * walk, 0.2f);
  seconds(0.5);
  EXPECT_LT(robot().transform().position().z, 1.7f) << "it walked towards -z, the way it faces";
}

TEST_F(Robot, JumpsOnlyFromTheGround) {
  InputFeed::key_press("space");
  frames(1);
  InputFeed::key_release("space");
  EXPECT_TRUE(robot().jumping);
  EXPECT_FALSE(robot().active) << "control pauses for the take-off";
  // Together with the next wait this brackets two timers: control is back about 0.2 s after the
  // key frame, while `jumping` has ended by about 0.3 s. The test below relies on the gap between
  // them.
  seconds(0.2);
  EXPECT_TRUE(robot().active);
  seconds(0.1);
  EXPECT_FALSE(robot().jumping);
  seconds(0.6);
  EXPECT_GT(robot().transform().position().y, 0.2f) << "the clip's take-off event pushed the body up";

  seconds(2.0);
  ASSERT_TRUE(robot().grounded);
  // Lifting the robot to a height of 4 puts it in the air without a jump, and the following frame
  // lets `grounded` catch up before the key is tried.
  robot().transform().set_position({0, 4, 2});
  frames(1);
  ASSERT_FALSE(robot().grounded);
  InputFeed::key_press("space");
  frames(1);
  InputFeed::key_release("space");
  EXPECT_FALSE(robot().jumping) << "no jump in the air";
  EXPECT_TRUE(robot().active);
}

TEST_F(Robot, VerticalInputWhileJumpingUpdatesWalkOnly) {
  InputFeed::key_press("space");
  frames(1);
  InputFeed::key_release("space");
  // The wait must fall between two events: control returning and `jumping` ending. A longer one
  // would test ordinary walking, a shorter one the take-off pause.
  seconds(0.16);  // control back, still `jumping`
  ASSERT_TRUE(robot().jumping);
  ASSERT_TRUE(robot().grounded) << "the body has not left yet";
  Vec3 before = body().velocity();
  InputFeed::set_axis("Vertical", 1);
  frames(1);
  EXPECT_EQ(anim().get_float("walk"), 1.0f);
  // Only horizontal speed is compared, since the jump may change the vertical one. Ordinary
  // walking would add at least 1.35, far beyond the 0.05 allowed.
  EXPECT_NEAR(glm::length(Vec3(body().velocity().x, 0, body().velocity().z)), glm::length(Vec3(before.x, 0, before.z)), 0.05f);
}

TEST_F(Robot, StrafeKeysSetStrafeAndEWins) {
  struct Case {
    bool q, e;
    float strafe;
  } cases[] = {{false, false, 0}, {true, false, -1}, {false, true, 1}, {true, true, 1}};
  for (const Case& c : cases) {
    if (c.q) InputFeed::key_press("q");
    if (c.e) InputFeed::key_press("e");
    frames(1);
    EXPECT_EQ(anim().get_float("strafe"), c.strafe) << c.q << c.e;
    if (c.strafe != 0) {
      Vec3 v = body().velocity();
      // Multiplying by the expected sign lets one check serve both directions: with q the velocity
      // points against right(), the dot product is negative, and times -1 it is positive again.
      EXPECT_GT(glm::dot(v, robot().transform().right()) * c.strafe, 0.5f) << "moves sideways";
    }
    InputFeed::key_release("q");
    InputFeed::key_release("e");
    frames(1);
  }
}

TEST_F(Robot, MouseButtonsHoldTheWeaponsPoses) {
  // Each row pairs a weapon and the held buttons with the one pose expected. Left gives `gun` for
  // weapon 1 and `fire` for weapon 2, right gives `shot` for weapon 2 alone, and both buttons
  // together give no pose.
  struct Case {
    int weapon;
    bool left, right;
    bool gun, fire, shot;
  } cases[] = {
      {0, true, false, false, false, false}, {1, true, false, true, false, false},
      {2, true, false, false, true, false},  {2, false, true, false, false, true},
      {1, false, true, false, false, false}, {2, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    robot().weapon = c.weapon;
    if (c.left) InputFeed::mouse_press(0);
    if (c.right) InputFeed::mouse_press(1);
    frames(1);
    EXPECT_EQ(anim().get_bool("gun"), c.gun) << c.weapon << c.left << c.right;
    EXPECT_EQ(anim().get_bool("fire"), c.fire) << c.weapon << c.left << c.right;
    EXPECT_EQ(anim().get_bool("shot"), c.shot) << c.weapon << c.left << c.right;
    InputFeed::mouse_release(0);
    InputFeed::mouse_release(1);
    frames(1);
    EXPECT_FALSE(anim().get_bool("gun"));
    EXPECT_FALSE(anim().get_bool("fire"));
    EXPECT_FALSE(anim().get_bool("shot"));
  }
}

TEST_F(Robot, WeaponKeyGrabsAndShowsTheWeaponHalfwayThrough) {
  InputFeed::key_press("2");
  frames(1);
  InputFeed::key_release("2");
  EXPECT_EQ(robot().weapon, 2);
  EXPECT_FALSE(robot().active);
  EXPECT_FALSE(robot().weapon_b->active_self());
  EXPECT_EQ(anim().current_state(2), "grab");
  EXPECT_EQ(anim().get_layer_weight(2), 1);
  // Just over half a second passes the moment when the weapon appears, yet stays well short of the
  // key's own 1 s pause, so `active` here shows which of the two pauses ends control's absence.
  seconds(0.52);
  EXPECT_TRUE(robot().weapon_b->active_self());
  EXPECT_TRUE(robot().active) << "the pick's 0.5 s pause ends before the key's 1 s one";

  InputFeed::key_press("0");
  frames(1);
  InputFeed::key_release("0");
  EXPECT_EQ(robot().weapon, 0);
  EXPECT_FALSE(robot().weapon_b->active_self());
  EXPECT_FLOAT_EQ(anim().get_layer_weight(2), 0.75f) << "one press fades a quarter of the way";
}

TEST_F(Robot, HeldFireButtonShootsFromTheClip) {
  robot().pick_weapon(2);
  // The weapon is picked by a direct call, and 0.6 s outlasts the pick's 0.5 s pause, so the
  // button is pressed with control already back.
  seconds(0.6);
  InputFeed::mouse_press(0);
  seconds(1.0);
  EXPECT_EQ(anim().current_state(2), "fireB");
  auto* gun = robot().weapon_b->get<showroom::TrWeapon>();
  EXPECT_GE(gun->shots_fired, 1) << "the burst clip's event fired the weapon";
  InputFeed::mouse_release(0);
  frames(1);
}

TEST_F(Robot, RKeyBuildsANewRobot) {
  InputFeed::key_press("r");
  frames(1);
  InputFeed::key_release("r");
  RobotMovement& r = robot();
  int heads = 0;
  // Adding up the active flags catches both no head and two heads at once. Which head the random
  // build chose does not matter, as long as it is the one `head` points to.
  for (auto& h : r.Ghead) heads += h->active_self();
  EXPECT_EQ(heads, 1);
  EXPECT_TRUE(r.Ghead[r.head]->active_self());
}

TEST_F(Robot, CameraZoomStaysWithinItsRange) {
  auto& cam = the<showroom::CameraRobot>();
  InputFeed::set_axis("Mouse ScrollWheel", 1);
  // Eighty frames of scrolling are enough to reach the limit and push against it, so the check
  // would notice a zoom that ran past 0.6. The same count then covers the way back to 0.
  frames(80);
  EXPECT_NEAR(cam.zoom, 0.6f, 0.0125f);
  InputFeed::set_axis("Mouse ScrollWheel", -1);
  frames(80);
  EXPECT_NEAR(cam.zoom, 0.0f, 0.0125f);
  InputFeed::clear_axis("Mouse ScrollWheel");
  Vec3 target = robot().transform().position();
  EXPECT_LT(glm::distance(cam.transform().position(), target + showroom::CameraRobot::kOffset + cam.zoom_line * cam.zoom), 1e-3f);
}

}  // namespace
}  // namespace mf::testing_showroom
