// The display robots' picks of animation and pose, and the showroom light switch.
#include <functional>
#include <set>

#include "art/robot_animation.h"
#include "art/robot_materials.h"
#include "art/robot_parts.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "showroom/all_animations.h"
#include "showroom/lights.h"
#include "showroom/poses.h"
#include "tests/showroom/showroom_fixture.h"

namespace mf::testing_showroom {
namespace {

using showroom::AllAnimations;
using showroom::Poses;

// Builds extra robots inside an open scene, so that a component's choice can be tried many times
// without reopening it.
class Displays : public ShowroomScene {
 protected:
  // A robot of the demo's kind with the component under test, started by one frame.
  template <class T>
  T& display(std::function<void(T&)> set) {
    // The counter gives each robot a name of its own, as one test may create dozens.
    auto& o = scene().create("display_test_" + std::to_string(++count_));
    art::build_robot(o, {1, 1, 1, 1, 1}, art::robot_materials());
    // The controller is made from the finished robot, so the parts have to be built first.
    o.add<Animator>().controller = art::robot_controller(o);
    T& c = o.add<T>();
    set(c);
    // The fields are set before this frame, because the component reads them when it starts and
    // makes its pick then.
    frames(1);
    return c;
  }
  int count_ = 0;
};

TEST_F(Displays, PosesPlayTheirNumberedPoseOrARandomOneBeyondTheList) {
  open(kRobotDemoIndex, 61);
  // The pose index counts from 0 and the state names from 1, so index 5 plays "TR_pose06".
  auto& six = component<Poses>("pose_6");
  EXPECT_EQ(six.pose, 5);
  EXPECT_EQ(six.get<Animator>()->current_state(0), "TR_pose06");
  EXPECT_EQ(six.pose_names[0], "TR_pose01");
  EXPECT_EQ(six.pose_names[23], "TR_pose24");

  std::set<int> drawn;
  for (int i = 0; i < 40; ++i) {
    // 99 lies beyond the 24 poses and so asks for a random one, which is written back to the field
    // as a valid index.
    auto& p = display<Poses>([](Poses& c) { c.pose = 99; });
    ASSERT_GE(p.pose, 0);
    ASSERT_LT(p.pose, 24);
    EXPECT_EQ(p.get<Animator>()->current_state(0), p.pose_names[p.pose]);
    drawn.insert(p.pose);
  }
  // An even draw of 40 from 24 poses gives about 20 different ones, so more than 10 leaves ample
  // room for chance.
  EXPECT_GT(drawn.size(), 10u) << "spread over the list";
}

TEST_F(Displays, AllAnimationsPicksByWeaponAndFlight) {
  open(kRobotDemoIndex, 62);
  struct Case {
    int weapon;
    bool fly;
    // Lists every pick the weapon and flight flag permit. With weapon 0, for example, a flying
    // robot takes 0 or 1 and a standing one 2 to 5.
    std::set<int> allowed;
    float layer1;
  } cases[] = {
      {0, true, {0, 1}, 0}, {0, false, {2, 3, 4, 5}, 0}, {1, false, {6}, 1},
      {1, true, {0, 1}, 1}, {2, true, {7}, 0},          {2, false, {8, 9, 10}, 0},
  };
  // Eight robots per row give a pick from outside the permitted set several chances to show
  // itself.
  for (const Case& c : cases)
    for (int i = 0; i < 8; ++i) {
      auto& a = display<AllAnimations>([&](AllAnimations& d) {
        d.weapon = c.weapon;
        d.fly = c.fly;
      });
      EXPECT_TRUE(c.allowed.count(a.anim)) << c.weapon << c.fly << " got " << a.anim;
      EXPECT_EQ(a.get<Animator>()->current_state(0), a.anim_names[a.anim]);
      // Layer 1 carries weight only for weapon 1, whether the robot flies or not.
      EXPECT_EQ(a.get<Animator>()->get_layer_weight(1), c.layer1);
    }
  EXPECT_EQ(component<AllAnimations>("display_rifle").get<Animator>()->current_state(0), "2fly");
}

TEST_F(Displays, LightsTwiceRestoreTheAmbientOfTheStart) {
  open(kShowroomCustomiserIndex, 63);
  auto& switcher = the<showroom::Lights>();
  // The value is read before the first press, since the switch turns the ambient black and has to
  // restore it from its own copy.
  const Vec4 start = render_settings().ambient_light;
  EXPECT_EQ(switcher.ambient, start);
  ASSERT_TRUE(switcher.click_lights);
  EXPECT_EQ(switcher.click_lights->name, "onofflight");
  switcher.on_off_lights();
  EXPECT_EQ(render_settings().ambient_light, Vec4(0, 0, 0, 1));
  EXPECT_FALSE(switcher.click_lights->active_self());
  switcher.on_off_lights();
  EXPECT_EQ(render_settings().ambient_light, start);
  EXPECT_TRUE(switcher.click_lights->active_self());
  EXPECT_TRUE(switcher.onoff);
}

}  // namespace
}  // namespace mf::testing_showroom
