// Pick-ups swap the robot's parts or hand it a weapon when it walks into them, and vanish.
#include "platform/physics.h"
#include "showroom/pick_part.h"
#include "showroom/robot_movement.h"
#include "tests/showroom/showroom_fixture.h"

namespace mf::testing_showroom {
namespace {

using showroom::PickPart;
using showroom::RobotMovement;

class Pickups : public ShowroomScene {
 protected:
  void SetUp() override {
    open(kRobotDemoIndex, 51);
    seconds(0.3);
  }
  RobotMovement& robot() { return the<RobotMovement>(); }
  // Sets the robot down on the pick-up instead of steering it there. The velocity is cleared so
  // that no earlier movement carries it off, and the two frames let the trigger notice it and the
  // pick-up act.
  void walk_into(const char* pickup) {
    Vec3 p = object(pickup).transform().position();
    robot().transform().set_position({p.x, 0.02f, p.z});
    robot().rigid->set_velocity(Vec3(0.0f));
    frames(2);
  }
  // A pick-up placed in the test, away from the scene's own.
  struct Fields {
    // A field left at zero asks for nothing, so a test names only what it wants swapped.
    int head = 0, arms = 0, body = 0, legs = 0, weapon = 0;
  };
  GameObject& extra_pickup(Fields fields) {
    auto& o = scene().create("extra");
    o.layer = 9;
    // The pick-up stands at x = 6, and its trigger is a sphere of radius 0.7 centred 1 above the
    // floor, which a robot standing there reaches into.
    o.transform().local_position = {6, 0, 0};
    auto& trigger = o.add<SphereCollider>();
    trigger.is_trigger = true;
    trigger.radius = 0.7f;
    trigger.center = {0, 1, 0};
    auto& p = o.add<PickPart>();
    p.head = fields.head;
    p.arms = fields.arms;
    p.body = fields.body;
    p.legs = fields.legs;
    p.weapon = fields.weapon;
    // The fields are filled in before this frame, so the component starts with its final values.
    frames(1);
    return o;
  }
};

TEST_F(Pickups, SwapsThePartsItNames) {
  struct Case {
    const char* name;
    int RobotMovement::*kind;
    int family;
  } cases[] = {{"pickup_head_H", &RobotMovement::head, 2},
               {"pickup_body_L", &RobotMovement::body, 3},
               {"pickup_arms_W", &RobotMovement::arms, 5},
               {"pickup_legs_S", &RobotMovement::legs, 4}};
  for (const Case& c : cases) {
    // The handle is taken before the robot arrives, because the object can no longer be found by
    // name once it has vanished; the handle then tests as empty.
    Handle<GameObject> pickup = object(c.name).handle();
    walk_into(c.name);
    EXPECT_EQ(robot().*c.kind, c.family) << c.name;
    EXPECT_FALSE(pickup) << c.name << " vanishes at once";
  }
  // All four swaps happened on one robot, so these checks also show that a later pick-up does not
  // undo an earlier one.
  EXPECT_TRUE(robot().Ghead[2]->active_self());
  EXPECT_TRUE(robot().Gbody[3]->active_self());
  EXPECT_TRUE(robot().Garms[5]->active_self());
  EXPECT_TRUE(robot().Glegs[4]->active_self());
}

TEST_F(Pickups, HeadAndWeaponBSwitchesHeadWithoutFaceAndGrabsTheRifle) {
  // The robot gets a head of family 3 with its face showing, so the test can see both the head
  // change to 0 and the old face vanish without a new one appearing.
  robot().change_head(3);
  robot().Gface[3]->set_active(true);
  Handle<GameObject> pickup = object("pickup_weapon_B").handle();
  walk_into("pickup_weapon_B");
  EXPECT_EQ(robot().head, 0);
  EXPECT_TRUE(robot().Ghead[0]->active_self());
  EXPECT_FALSE(robot().Gface[0]->active_self());
  EXPECT_FALSE(robot().Gface[3]->active_self());
  EXPECT_EQ(robot().weapon, 2);
  EXPECT_EQ(robot().anim->current_state(2), "grab");
  EXPECT_TRUE(pickup) << "a weapon pick-up stays for the grab";
  // By now the grab is over: the pick-up is gone and the rifle shows in the hand.
  seconds(0.55);
  EXPECT_FALSE(pickup);
  EXPECT_TRUE(robot().weapon_b->active_self());
}

TEST_F(Pickups, AllZeroPickupDoesNothingAndVanishesAtOnce) {
  // The robot's parts are remembered first, as the test must not assume which families the scene
  // starts with.
  int head = robot().head, arms = robot().arms, body = robot().body, legs = robot().legs;
  Handle<GameObject> pickup = extra_pickup({}).handle();
  robot().transform().set_position({6, 0.02f, 0});
  frames(2);
  EXPECT_FALSE(pickup);
  EXPECT_EQ(robot().head, head);
  EXPECT_EQ(robot().arms, arms);
  EXPECT_EQ(robot().body, body);
  EXPECT_EQ(robot().legs, legs);
  EXPECT_EQ(robot().weapon, 0);
}

TEST_F(Pickups, IgnoresBodiesNotTaggedPlayer) {
  Fields fields;
  fields.head = 2;
  Handle<GameObject> pickup = extra_pickup(fields).handle();
  auto& crate = scene().create("crate");
  // The crate starts at the centre of the trigger, (6, 1, 0), and has a rigid body, so only the
  // missing player tag can keep the pick-up from being taken.
  crate.transform().local_position = {6, 1, 0};
  crate.add<BoxCollider>().size = Vec3(0.5f);
  crate.add<Rigidbody>();
  // Five frames are more than the two a robot needs to set off a pick-up.
  frames(5);
  EXPECT_TRUE(pickup);
  EXPECT_FALSE(pickup->get<PickPart>()->taken);
}

TEST_F(Pickups, SpinOneDegreePerFrameFromAStartAngleOfTheirPlace) {
  auto& p = object("pickup_body_L");  // at (1, 0, -1.5): starts at 42 x -0.5 = -21 degrees
  Quat before = p.transform().rotation();
  frames(10);
  // The rotation between the two poses is measured, so the start angle does not matter: ten frames
  // at one degree give 10.
  float turned = glm::degrees(glm::angle(glm::inverse(before) * p.transform().rotation()));
  EXPECT_NEAR(turned, 10.0f, 0.01f);
}

}  // namespace
}  // namespace mf::testing_showroom
