// The small effect and physics behaviours, each on its own object in an open showroom scene.
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/time.h"
#include "showroom/alien_move.h"
#include "showroom/animated_uvs.h"
#include "showroom/blend_shape_listing.h"
#include "showroom/car_destruction_script.h"
#include "showroom/destroy_by_time_extended.h"
#include "showroom/move.h"
#include "showroom/rag_doll.h"
#include "showroom/star_fx_controller.h"
#include "showroom/timed.h"
#include "showroom/vfx_controller.h"
#include "platform/log.h"
#include "tests/showroom/showroom_fixture.h"

namespace mf::testing_showroom {
namespace {

using namespace showroom;

// Tries each small behaviour on a bare object built inside the customiser scene. A test makes the
// object, adds the component, sets its public fields and only then runs frames, so that the
// component starts with those values. Results are read from the component, its transform or a
// material the test keeps a pointer to. Most timing checks step to just before and just after an
// expected moment, counting in frames of 1/60 s.
class Behaviours : public ShowroomScene {
 protected:
  void SetUp() override { open(kShowroomCustomiserIndex, 71); }
  GameObject& make(const char* name, Vec3 at = Vec3(0.0f)) {
    auto& o = scene().create(name);
    o.transform().local_position = at;
    return o;
  }
};

TEST_F(Behaviours, MoveVisitsThreePointsReturnsToTheFirstAndStays) {
  auto& o = make("mover", {0, 0, 0});
  auto& m = o.add<Move>();
  m.points = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
  m.orients = {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}};
  // The value is a squared distance: 0.02 times 0.02 is 0.0004. The final check uses the plain
  // 0.02.
  m.accuracy = 0.0004f;  // within 2 cm
  std::vector<int> visited;
  // At one percent of the remaining way per frame, a leg of length 2 needs about 460 frames to
  // come within 0.02. Three legs fit easily into 6000, leaving ample time for an unwanted second
  // lap to show itself.
  for (int frame = 0; frame < 6000; ++frame) {
    frames(1);
    if (visited.empty() || visited.back() != m.indexp) visited.push_back(m.indexp);
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2})) << "it never starts a second lap";
  // The way home changes the target but not `indexp`, which is why the list above ends with 2 and
  // this needs a check of its own.
  EXPECT_EQ(m.target_position, m.points[0]);
  EXPECT_LT(glm::distance(o.transform().position(), m.points[0]), 0.02f);
}

TEST_F(Behaviours, MoveCoversOnePercentOfTheWayPerFrame) {
  auto& o = make("mover", {0, 0, 0});
  auto& m = o.add<Move>();
  m.points = {{10, 0, 0}, {0, 0, 0}};
  m.orients = {{0, 0, 0}, {0, 0, 0}};
  frames(1);  // start and the first step
  EXPECT_NEAR(o.transform().position().x, 0.1f, 1e-4f);
  frames(1);
  // The second step is one percent of the 9.9 still to go, so 0.099 and not another 0.1.
  EXPECT_NEAR(o.transform().position().x, 0.1f + 0.099f, 1e-4f);
}

TEST_F(Behaviours, DestroyByTimeEnabledTwiceRestoresTheFirstRecording) {
  auto& holder = make("holder", {5, 0, 0});
  auto& robot = scene().create("breakable", &holder);
  // The object is hidden before it gets its parts and component, so the first recording is made by
  // the set_active(true) below, when both parts are in place.
  robot.set_active(false);
  auto& arm = scene().create("arm", &robot);
  auto& leg = scene().create("leg", &robot);
  arm.transform().local_position = {1, 0, 0};
  leg.transform().local_position = {0, -1, 0};
  auto& reset = robot.add<DestroyByTimeExtended>();
  reset.life_time = 1.0f;
  reset.parent_object = holder.handle();

  robot.set_active(true);
  EXPECT_EQ(reset.robot_parts_position.size(), 2u);
  robot.transform().set_parent(nullptr, true);  // blown apart
  robot.transform().local_position = {9, 9, 9};
  arm.transform().local_position = {3, 3, 3};
  leg.transform().local_rotation = quat_from_euler({0, 0, 90});
  // Slightly more than `life_time`, so the restore has run: the object is hidden, back under its
  // holder at local zero, and its parts are where they were recorded.
  seconds(1.05);
  EXPECT_FALSE(robot.active_self());
  EXPECT_EQ(robot.transform().parent(), &holder.transform());
  EXPECT_EQ(robot.transform().local_position, Vec3(0.0f));
  EXPECT_EQ(arm.transform().local_position, Vec3(1, 0, 0));
  EXPECT_LT(glm::angle(leg.transform().local_rotation), 1e-4f);

  arm.transform().local_position = {7, 7, 7};  // moved while hidden: recorded on the next show
  robot.set_active(true);
  EXPECT_EQ(reset.robot_parts_position.size(), 4u) << "the second recording is appended";
  // With two parts, entries 0 and 1 are the first recording and 2 and 3 the second. The arm comes
  // first in each, so index 2 holds its moved position, while the restore below still reads index
  // 0.
  EXPECT_EQ(reset.robot_parts_position[2], Vec3(7, 7, 7));
  seconds(1.05);
  EXPECT_FALSE(robot.active_self());
  EXPECT_EQ(arm.transform().local_position, Vec3(1, 0, 0)) << "the restore uses the first recording";
}

TEST_F(Behaviours, StarControllerWithZeroStarsEndsAfterOneDelay) {
  auto& o = make("stars");
  std::vector<Handle<GameObject>> stars;
  for (int i = 0; i < 3; ++i) stars.push_back(scene().create("star", &o).handle());
  auto& c = o.add<StarFxController>();
  c.star_fx = stars;
  c.ea = 0;
  c.delay = 0.5f;
  frames(1);
  for (auto& s : stars) EXPECT_FALSE(s->active_self());
  // One frame plus 0.45 s is about 0.47 s, just under the delay; the next 0.1 s crosses it.
  seconds(0.45);
  EXPECT_FALSE(c.at_end);
  seconds(0.1);
  EXPECT_TRUE(c.at_end);
  EXPECT_EQ(c.current_angles, 0);
  for (auto& s : stars) EXPECT_FALSE(s->active_self()) << "nothing revealed";
}

TEST_F(Behaviours, StarControllerRevealsOneStarPerDelayAndDownArrowReplays) {
  auto& o = make("stars");
  std::vector<Handle<GameObject>> stars;
  for (int i = 0; i < 3; ++i) stars.push_back(scene().create("star", &o).handle());
  auto& c = o.add<StarFxController>();
  c.star_fx = stars;
  // Fewer than the three stars supplied, so the test can tell whether revealing stops at `ea` or
  // at the end of the list.
  c.ea = 2;
  c.delay = 0.5f;
  frames(1);
  seconds(0.55);
  EXPECT_TRUE(stars[0]->active_self());
  EXPECT_FALSE(stars[1]->active_self());
  seconds(0.5);
  EXPECT_TRUE(stars[1]->active_self());
  // The first star shows by about 0.57 s and the second by 1.07 s. Another second leaves room for
  // the end to be reached, and for a wrong third star to appear.
  seconds(1.0);
  EXPECT_TRUE(c.at_end);
  EXPECT_FALSE(stars[2]->active_self());
  InputFeed::key_press("down");
  frames(1);
  InputFeed::key_release("down");
  EXPECT_FALSE(c.at_end);
  EXPECT_FALSE(stars[0]->active_self());
}

TEST_F(Behaviours, VfxWithStarImageSevenClearsAndMakesOnlyTheBackground) {
  auto& shared = make("stars").add<StarFxController>();
  auto& o = make("vfx");
  auto& v = o.add<VfxController>();
  v.star_reveal = &shared;
  int made_bg = 0, made_star = 0;
  // Builds a template that tags what it makes and counts it. The counter is captured by reference,
  // so copies of the template in several lists all add to the same local variable.
  auto effect = [](int& counter) -> Template {
    return [&counter](GameObject& root) {
      root.tag = "Effects";
      ++counter;
    };
  };
  // The empty first slot makes the index matter: the background counter can rise only if the
  // second entry is the one used.
  v.bg_fx_prefabs = {Template{}, effect(made_bg)};
  v.star_fx_01_prefabs = v.star_fx_02_prefabs = v.star_fx_03_prefabs = v.star_fx_04_prefabs = v.star_fx_05_prefabs = {effect(made_star)};
  frames(1);
  // A handle is kept rather than a reference, because the object is destroyed during the test and
  // the handle can still be asked whether it exists.
  Handle<GameObject> old = make("old_effect").handle();
  old->tag = "Effects";
  v.current_level = 2;
  v.changed_star_image(7);
  frames(1);
  EXPECT_FALSE(old) << "the old effects are cleared";
  EXPECT_EQ(made_bg, 1);
  EXPECT_EQ(made_star, 0);
  EXPECT_EQ(shared.ea, 2) << "the star count is still set";
  v.changed_star_image(0);
  frames(1);
  EXPECT_EQ(made_star, 1);
  // Two are left, one background and one star effect. The background from the first play would
  // make it three if clearing missed it.
  EXPECT_EQ(scene().find_all_with_tag("Effects").size(), 2u) << "the previous play's copies are gone";
}

TEST_F(Behaviours, TimedWrapsToZeroOnTheFrameTheSumReachesOneAndAHalf) {
  auto& o = make("pillar");
  auto material = make_material("dissolve", Vec4(1));
  o.add<MeshRenderer>(nullptr, std::vector{material});
  auto& t = o.add<Timed>();
  frames(1);
  // Starting at 1.49 leaves 0.01 to go, which is six steps of 1/600. After five the sum is about
  // 1.4983, and the sixth reaches 1.5 and yields 0 in the same frame.
  t.elapsed_time = 1.49f;
  float previous = t.elapsed_time;
  int frames_run = 0;
  // The loop ends when the value falls, leaving `previous` at the last sum before the wrap. The
  // limit of 20 stops it if no wrap comes.
  while (t.elapsed_time >= previous && frames_run < 20) {
    previous = t.elapsed_time;
    frames(1);
    ++frames_run;
  }
  EXPECT_EQ(t.elapsed_time, 0.0f);
  EXPECT_LT(previous, 1.5f);
  EXPECT_GE(previous + Time::delta_time() * t.destruction_speed, 1.5f);
  EXPECT_EQ(frames_run, 6) << "0.1 per second adds 1/600 per frame";
  EXPECT_EQ(material->get_float("_Amount", -1), 0.0f);
}

TEST_F(Behaviours, AlienMoveWithEqualBoundsWalksToThatPointAndStaysThere) {
  auto& o = make("alien", {0, 0, 0});
  auto& anim = o.add<Animator>();
  auto ctrl = std::make_shared<AnimatorController>();
  AnimatorParameter walking;
  walking.name = "IsWalking";
  walking.type = AnimatorParameterType::Bool;
  ctrl->parameters = {walking};
  anim.controller = ctrl;
  auto& a = o.add<AlienMove>();
  // Equal corners leave a single point to draw from, and equal minimum and maximum times do the
  // same for the durations, so the test does not depend on random values.
  a.top_left_bound = a.bottom_right_bound = {3, 0, -2};
  a.min_move_time = a.max_move_time = 0.5f;
  a.min_wait_time = a.max_wait_time = 0.25f;
  frames(1);
  EXPECT_TRUE(anim.get_bool("IsWalking"));
  EXPECT_EQ(o.transform().local_scale, Vec3(1, 1, 1)) << "walking towards +x";
  seconds(0.55);
  EXPECT_FALSE(anim.get_bool("IsWalking")) << "resting";
  // A walk places the character up to the last frame before its end, one frame's step short.
  const Vec3 point{3, 0, -2};
  // A walk of 0.5 s has 30 frames, so one step is a thirtieth of the distance: about 3.606 / 30,
  // or 0.12, plus a small margin.
  EXPECT_LT(glm::distance(o.transform().position(), point), glm::length(point) / 30.0f + 1e-3f);
  int walks = a.walks_started;
  int switched_on = 0;
  bool was_walking = false;
  // Walking 0.5 s and resting 0.25 s makes a cycle of 0.75 s. The 300 frames are 5 s, which hold
  // six full cycles and part of a seventh.
  for (int i = 0; i < 300; ++i) {
    frames(1);
    bool walking = anim.get_bool("IsWalking");
    // Counts only changes from resting to walking, so a walk lasting many frames adds one.
    switched_on += walking && !was_walking;
    was_walking = walking;
  }
  EXPECT_GE(switched_on, 6) << "IsWalking still switches on for every walk";
  EXPECT_GE(a.walks_started - walks, 6);
  EXPECT_EQ(a.walk_target, point);
  EXPECT_LT(glm::distance(o.transform().position(), point), 1e-3f) << "every later walk starts and ends there";
}

TEST_F(Behaviours, RagDollSwitchesTheAnimatorOffWithinFourSeconds) {
  auto& o = make("doll");
  auto& anim = o.add<Animator>();
  auto& doll = o.add<RagDoll>();
  frames(1);
  EXPECT_GE(doll.time, 1.0f);
  EXPECT_LE(doll.time, 4.0f);
  EXPECT_TRUE(anim.enabled());
  // The length is drawn at random when the doll starts, so the wait is taken from the doll itself
  // instead of being fixed.
  seconds(doll.time + 0.05);
  EXPECT_FALSE(anim.enabled());
}

TEST_F(Behaviours, CarDestructionSwapsInTheWreckInPlace) {
  auto& holder = make("holder", {2, 0, 0});
  auto& car = scene().create("car", &holder);
  auto& wreck = scene().create("wreck", &car);
  wreck.transform().local_position = {0, 0, 1};
  wreck.set_active(false);
  car.add<CarDestructionScript>().wrecked_car = wreck.handle();
  frames(1);
  car.get<CarDestructionScript>()->take_damage(50);
  EXPECT_FALSE(car.active_self());
  // The wreck begins as a child of the car, and a child of a hidden object is hidden too. It has
  // to be detached as well as switched on for this to hold.
  EXPECT_TRUE(wreck.active_in_hierarchy());
  EXPECT_EQ(wreck.transform().parent(), nullptr);
  // The holder's (2, 0, 0) plus the wreck's local (0, 0, 1): leaving the parent must keep the
  // place in the world.
  EXPECT_EQ(wreck.transform().position(), Vec3(2, 0, 1));
}

TEST_F(Behaviours, AnimatedUVsScrollWithSceneTime) {
  auto& o = make("belt");
  auto material = make_material("belt", Vec4(1));
  o.add<MeshRenderer>(nullptr, std::vector{material});
  o.add<AnimatedUVs>().scroll_speed = 0.5f;
  frames(30);
  // One frame more or less would shift the offset by about 0.0083, far above the tolerance.
  EXPECT_NEAR(material->get_texture_offset("_MainTex").x, static_cast<float>(Time::time()) * 0.5f, 1e-4f);
  EXPECT_EQ(material->get_texture_offset("_MainTex").y, 0.0f);
}

TEST_F(Behaviours, TestListsTheRenderersBelowIt) {
  auto& o = make("lister");
  scene().create("visor", &o).add<MeshRenderer>();
  // Capturing begins before the component is added, so nothing it logs on starting is missed.
  Debug::Capture log;
  o.add<showroom::BlendShapeListing>();
  frames(1);
  EXPECT_TRUE(log.contains("warning: hello"));
  EXPECT_TRUE(log.contains("warning: visor\n"));
}

}  // namespace
}  // namespace mf::testing_showroom
