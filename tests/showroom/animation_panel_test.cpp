// The animation panel: blend targets within their steps, the weapon cycle, shots, hits that
// drain the energy, the taser, and the revival two seconds after the energy runs out.
#include "platform/animation.h"
#include "platform/ui.h"
#include "showroom/menu_animations.h"
#include "showroom/menu_body.h"
#include "tests/showroom/showroom_fixture.h"

namespace mf::testing_showroom {
namespace {

using showroom::MenuAnimations;

// Each test starts from a freshly opened customiser scene with seed 21 and drives the panel's
// operations directly. Effects that need time to show are reached through frames() and seconds().
class Panel : public ShowroomScene {
 protected:
  void SetUp() override { open(kShowroomCustomiserIndex, 21); }
  MenuAnimations& panel() { return the<MenuAnimations>(); }
  // The energy lives in the animator as a parameter, not as a field of the panel, so it is read
  // back from there.
  float energy() { return panel().anim->get_float("energy"); }
};

// All six rows run on one panel, so each row starts where an earlier one stopped. Speed climbs 0,
// 20, 40 and stays there; the speeddown row then starts from 40 and needs four presses to reach
// -40. Reordering the rows would break the expected values.
TEST_F(Panel, StepsStayWithinTheirLimits) {
  using Op = void (MenuAnimations::*)();
  struct Case {
    const char* name;
    Op op;
    // A pointer to the field lets one loop check speed, turn and strafe alike.
    float MenuAnimations::*value;
    std::vector<float> after;  // value after each press
  } cases[] = {
      {"speedup", &MenuAnimations::speed_up, &MenuAnimations::speed, {20, 40, 40, 40, 40}},
      {"speeddown", &MenuAnimations::speed_down, &MenuAnimations::speed, {20, 0, -20, -40, -40}},
      {"turnup", &MenuAnimations::turn_up, &MenuAnimations::turn, {20, 40, 40}},
      {"turndown", &MenuAnimations::turn_down, &MenuAnimations::turn, {20, 0, -20, -40, -40}},
      {"strafeup", &MenuAnimations::strafe_up, &MenuAnimations::strafe, {10, 20, 20}},
      {"strafedown", &MenuAnimations::strafe_down, &MenuAnimations::strafe, {10, 0, -10, -20, -20}},
  };
  MenuAnimations& p = panel();
  for (const Case& c : cases)
    for (std::size_t i = 0; i < c.after.size(); ++i) {
      (p.*c.op)();
      EXPECT_EQ(p.*c.value, c.after[i]) << c.name << " press " << i + 1;
    }
}

// Strafe already stands at its limit of 20, so the press cannot change it. The test shows that the
// reset of speed and turn does not depend on strafe actually moving.
TEST_F(Panel, StrafeResetsSpeedAndTurnEvenAtItsLimit) {
  MenuAnimations& p = panel();
  p.strafe = 20;
  p.speed = 40;
  p.turn = -20;
  p.strafe_up();
  EXPECT_EQ(p.strafe, 20);
  EXPECT_EQ(p.speed, 0);
  EXPECT_EQ(p.turn, 0);
}

TEST_F(Panel, BlendParametersEaseTowardsTheTargets) {
  MenuAnimations& p = panel();
  p.speed_up();
  // One frame covers a quarter of the gap, 5 of 20, so the animator lags behind the target field
  // and is not set to it directly.
  frames(1);
  EXPECT_FLOAT_EQ(p.anim->get_float("speed"), 5.0f);
  frames(60);
  EXPECT_NEAR(p.anim->get_float("speed"), 20.0f, 0.01f);
  EXPECT_EQ(p.anim->current_state(0), "walk");
}

// The rows share one panel and walk the weapon through 0, 1, 2, 0 and back through 2, 1, 0, so
// both directions are seen to wrap. The first fire button is usable with either weapon, the second
// with weapon 2 alone.
TEST_F(Panel, WeaponsCycleAndSetTheirLayersAndButtons) {
  MenuAnimations& p = panel();
  struct Case {
    const char* op;
    int weapon;
    bool a, b;
    float layer1, layer2;
    bool fire1, fire2;
  } cases[] = {
      {"increaseweapon", 1, true, false, 1, 0, true, false},
      {"increaseweapon", 2, false, true, 0, 1, true, true},
      {"increaseweapon", 0, false, false, 0, 0, false, false},
      {"decreaseweapon", 2, false, true, 0, 1, true, true},
      {"decreaseweapon", 1, true, false, 1, 0, true, false},
      {"decreaseweapon", 0, false, false, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    // Calling by name also checks that the operation is registered under that string, the way a
    // button would reach it.
    ASSERT_TRUE(p.call(c.op));
    EXPECT_EQ(p.weapon, c.weapon) << c.op;
    EXPECT_EQ(p.weapon_a->active_self(), c.a) << c.op;
    EXPECT_EQ(p.weapon_b->active_self(), c.b) << c.op;
    EXPECT_EQ(p.anim->get_layer_weight(1), c.layer1);
    EXPECT_EQ(p.anim->get_layer_weight(2), c.layer2);
    EXPECT_EQ(p.fire1->interactable, c.fire1);
    EXPECT_EQ(p.fire2->interactable, c.fire2);
  }
  // Starting from weapon 2 makes the next check meaningful: a reset to 0 or a step in the cycle
  // would both show.
  p.set_weapon(2);
  p.set_weapon(7);
  EXPECT_EQ(p.weapon, 2) << "an unknown weapon changes nothing";
  EXPECT_TRUE(p.weapon_b->active_self());
}

TEST_F(Panel, SingleShotsUseTheEquippedWeapon) {
  MenuAnimations& p = panel();
  p.single_shot();
  // Two frames give a wrongly started shot time to appear in either shooting layer.
  frames(2);
  EXPECT_EQ(p.anim->current_state(3), "none") << "no weapon, no shot";
  EXPECT_EQ(p.anim->current_state(4), "none");

  p.set_weapon(1);
  p.single_shot();
  // No frame has run since the call, so the shot has to enter its state and set its weights at
  // once.
  EXPECT_EQ(p.anim->current_state(4), "shotgun");
  // Equipping weapon 1 gave layer 1 a weight of 1; the shot takes that weight away while its own
  // layer plays.
  EXPECT_EQ(p.anim->get_layer_weight(1), 0);
  EXPECT_EQ(p.anim->get_layer_weight(4), 2) << "weights are passed as they are";

  p.set_weapon(2);
  p.single_shot();
  EXPECT_EQ(p.anim->current_state(3), "shot");
  EXPECT_EQ(p.anim->get_layer_weight(3), 2);
  seconds(0.1);
  EXPECT_TRUE(p.weapon_b->find_child("effects")->active_self()) << "the muzzle flash shows while firing";
  // About 0.3 s after the shot the effects object must be hidden again; the check at 0.1 s proves
  // it was shown at all.
  seconds(0.2);
  EXPECT_FALSE(p.weapon_b->find_child("effects")->active_self());
}

TEST_F(Panel, HitsDrainEnergyAndPickTheirStateByFacing) {
  MenuAnimations& p = panel();
  p.hit();
  EXPECT_FLOAT_EQ(energy(), 90);
  EXPECT_EQ(p.anim->current_state(0), "hitbackwards") << "facing the camera (+z), the angle to the right is positive";
  // The half turn reverses the facing, and the frame after it lets the panel refresh "lookaway"
  // before the next hit.
  p.robot->transform().set_euler_angles({0, 180, 0});
  frames(1);
  EXPECT_TRUE(p.anim->get_bool("lookaway"));
  p.hit();
  EXPECT_EQ(p.anim->current_state(0), "hitforward");

  p.set_weapon(2);
  p.hit();
  EXPECT_EQ(p.anim->current_state(2), "hitforward") << "with weapon B the hit plays on layer 2";
  // Three hits at 10 each take 100 down to 70; neither the facing nor the weapon changes the cost.
  EXPECT_FLOAT_EQ(energy(), 70);
}

TEST_F(Panel, AHitInFlightLeavesTheRobotAtItsFlyHitHeight) {
  struct Case {
    const char* name;
    void (MenuAnimations::*op)();
    const char* state;
  } cases[] = {{"hit", &MenuAnimations::hit, "flyhitforward"}, {"multyhit", &MenuAnimations::multi_hit, "electrocuted"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reopening the scene for each case drops the wings, height and lost energy that the previous
    // case left behind.
    open(kShowroomCustomiserIndex, 21);
    MenuAnimations& p = panel();
    the<showroom::MenuBody>().wings_on_off();
    frames(30);
    // X and Z are set to values other than zero so the check can tell a changed height from a
    // whole position being overwritten. Only Y moves, from 1.2 to 0.3, and it does so within the
    // call itself.
    p.robot->transform().set_position({0.4f, 1.2f, -0.2f});
    (p.*c.op)();
    EXPECT_EQ(p.anim->current_state(0), c.state);
    EXPECT_EQ(p.robot->transform().position(), Vec3(0.4f, 0.3f, -0.2f)) << "X and Z kept";
    seconds(3.0);  // the whole sequence and back to flying
    EXPECT_EQ(p.robot->transform().position(), Vec3(0.4f, 0.3f, -0.2f)) << "no animation puts the root back";
  }
}

TEST_F(Panel, BarrageDrainsHalfAPointPerFrameForTwoSeconds) {
  MenuAnimations& p = panel();
  p.multi_hit();
  EXPECT_EQ(p.anim->current_state(0), "multihit");
  EXPECT_FLOAT_EQ(energy(), 99.5f) << "the first frame runs at once";
  // Three seconds outlast the two-second barrage. The energy ends near 40, well above the 1 below
  // which a revival would start and refill it.
  seconds(3.0);
  // One drain per frame until the barrage's own timer reaches 2 s: 120 or 121 frames, as the
  // frame times add up.
  EXPECT_GE(energy(), 100.0f - 0.5f * 121);
  EXPECT_LE(energy(), 100.0f - 0.5f * 120);
}

TEST_F(Panel, ThreeTasersEmptyTheEnergyAndItReturnsTwoSecondsLater) {
  MenuAnimations& p = panel();
  // Three presses take 102 points in all, from 100 to -2, so the energy may fall below zero and is
  // not clamped.
  for (int i = 0; i < 3; ++i) p.taser();
  EXPECT_FLOAT_EQ(energy(), -2.0f);
  EXPECT_TRUE(p.electric_light->active_self());
  EXPECT_EQ(p.anim->current_state(0), "electrocuted");
  frames(1);  // the first frame below 1 starts the first revival
  EXPECT_EQ(p.revivals_started, 1);
  seconds(1.3);
  EXPECT_FALSE(p.electric_light->active_self()) << "the taser light goes off after 1.3 s";
  EXPECT_FLOAT_EQ(energy(), -2.0f);
  // With the 1.3 s before it this makes 2.02 s, just past the two-second delay of the first
  // revival.
  seconds(0.72);
  EXPECT_FLOAT_EQ(energy(), 100.0f);
  int started = p.revivals_started;
  EXPECT_GT(started, 100) << "one revival per frame while the energy stayed below 1";
  // Revivals started in the last frames before the refill are still pending here. The wait lets
  // them all come due and shows that they neither push the energy past 100 nor start new ones.
  seconds(3.0);
  EXPECT_EQ(p.revivals_started, started);
  EXPECT_FLOAT_EQ(energy(), 100.0f);
}

TEST_F(Panel, RestingRobotPicksAnIdleAtOnceAndActiveRobotHasNone) {
  // No frames() call follows, so open() itself must run the first frame in which the idle is
  // picked.
  open(kShowroomCustomiserIndex, 22);  // fresh: counter_stop still 0
  MenuAnimations& p = panel();
  int idle = p.anim->get_integer("idle");
  EXPECT_GE(idle, 1) << "picked in the first frame";
  EXPECT_LE(idle, 7);
  EXPECT_GE(p.counter_stop, 1.0f);
  EXPECT_LE(p.counter_stop, 3.0f);
  p.speed_up();
  // The idle is cleared in the frame update, not in speed_up itself.
  frames(1);
  EXPECT_EQ(p.anim->get_integer("idle"), 0);
}

TEST_F(Panel, JumpPicksRunningJumpWhenMovingAndLayerTwoWithRifle) {
  MenuAnimations& p = panel();
  p.jump();
  EXPECT_EQ(p.anim->current_state(0), "jump");
  // No frame runs between this press and the jump, so the running jump is chosen before the eased
  // blend parameter has moved.
  p.speed_up();
  p.jump();
  EXPECT_EQ(p.anim->current_state(0), "runjumpIN");
  p.set_weapon(2);
  p.jump();
  EXPECT_EQ(p.anim->current_state(2), "runjumpIN");
}

TEST_F(Panel, SpecialsPlayTheCompleteSetsOwnMove) {
  // The special move depends on the family of the complete set, so the robot is first turned into
  // family 2, which gives the "_H" state.
  the<showroom::MenuBody>().heavy();
  MenuAnimations& p = panel();
  p.special2();
  frames(3);
  EXPECT_EQ(p.anim->current_state(0), "special2_H");
}

}  // namespace
}  // namespace mf::testing_showroom
