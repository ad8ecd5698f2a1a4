// The robot demo shows what lands: each hit on a live dummy and each pick-up taken is counted on
// the scoreboard, which flashes and fades back.
#include "platform/physics.h"
#include "platform/ui.h"
#include "showroom/enemy.h"
#include "showroom/pick_part.h"
#include "showroom/robot_movement.h"
#include "showroom/scoreboard.h"
#include "tests/showroom/showroom_fixture.h"

namespace mf::testing_showroom {
namespace {

using showroom::Scoreboard;

class DemoScoreboard : public ShowroomScene {
 protected:
  void SetUp() override {
    open(kRobotDemoIndex, 51);
    seconds(0.3);
  }
  Scoreboard& board() { return the<Scoreboard>(); }
  showroom::Enemy& dummy(const char* name) { return component<showroom::Enemy>(name); }
  std::string text() { return board().text->text; }
  Vec4 backing() { return board().backing->color; }
};

TEST_F(DemoScoreboard, HitsOnLiveDummiesAreCountedAndFlashRed) {
  const Vec4 rest = backing();
  EXPECT_EQ(text(), "HITS 0   PICK-UPS 0");
  dummy("dummy_1").hit();
  dummy("dummy_2").multi_hit();  // one frame of a burst
  EXPECT_EQ(board().hits, 2);
  EXPECT_EQ(text(), "HITS 2   PICK-UPS 0");
  EXPECT_EQ(backing(), Scoreboard::kHitFlash);
  seconds(Scoreboard::kFlashSeconds / 2);
  EXPECT_GT(board().flash(), 0.0f);
  EXPECT_NE(backing(), rest);
  seconds(Scoreboard::kFlashSeconds);
  EXPECT_EQ(board().flash(), 0.0f);
  EXPECT_EQ(backing(), rest) << "the flash fades back to the board's own colour";
}

TEST_F(DemoScoreboard, ADeadDummyCountsNoMore) {
  showroom::Enemy& d = dummy("dummy_4");  // life 20: two shots
  d.hit();
  d.hit();
  frames(1);
  ASSERT_FALSE(d.alive);
  d.hit();
  d.multi_hit();
  EXPECT_EQ(board().hits, 2);
}

TEST_F(DemoScoreboard, APickupTakenCountsOnceAndFlashesGold) {
  auto& robot = the<showroom::RobotMovement>();
  Vec3 p = object("pickup_head_H").transform().position();
  robot.transform().set_position({p.x, 0.02f, p.z});
  robot.rigid->set_velocity(Vec3(0.0f));
  frames(4);  // the robot stays inside the trigger for several steps
  EXPECT_EQ(board().pickups, 1);
  EXPECT_EQ(text(), "HITS 0   PICK-UPS 1");
  EXPECT_GT(board().flash(), 0.0f);
  EXPECT_EQ(board().hits, 0);
}

}  // namespace
}  // namespace mf::testing_showroom
