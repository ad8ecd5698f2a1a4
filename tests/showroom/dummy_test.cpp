// Target dummies: shots push them and cost 10 life, burst frames 1; a dummy out of life is thrown
// away from the player, and a dead one takes no more hits.
#include "platform/animation.h"
#include "platform/physics.h"
#include "showroom/enemy.h"
#include "showroom/robot_movement.h"
#include "showroom/tr_weapon.h"
#include "tests/showroom/showroom_fixture.h"

namespace mf::testing_showroom {
namespace {

using showroom::Enemy;

class Dummy : public ShowroomScene {
 protected:
  void SetUp() override {
    open(kRobotDemoIndex, 41);
    // Gives the bodies time to come to rest, so that the speeds measured later come from the hits.
    seconds(0.3);
  }
  Enemy& dummy(const char* name) { return component<Enemy>(name); }
  Vec3 player_position() { return object("PLAYER").transform().position(); }
  // Horizontal speed away from the player (negative: towards it).
  float speed_away(Enemy& e) {
    // The velocity is projected on the flat direction from player to dummy, so height differences
    // do not count. The two must not stand at the same spot in plan, or there would be no
    // direction to normalise.
    Vec3 away = e.transform().position() - player_position();
    away.y = 0;
    Vec3 v = e.rigid->velocity();
    v.y = 0;
    return glm::dot(v, glm::normalize(away));
  }
};

TEST_F(Dummy, LifeTwentyFiveSurvivesTwoShotsAndFallsAwayOnTheThird) {
  Enemy& e = dummy("dummy_2");
  ASSERT_EQ(e.life, 25);
  ASSERT_FALSE(e.look_away) << "it faces the player";
  // Each shot costs 10 of the 25, and the last one goes below zero without being clamped.
  const int after[] = {15, 5, -5};
  for (int shot = 0; shot < 3; ++shot) {
    e.hit();
    EXPECT_EQ(e.life, after[shot]);
    if (shot < 2) {
      EXPECT_NEAR(speed_away(e), 2.0f, 0.3f) << "facing the player, a hit pushes it back, away from the player";
      frames(1);
      EXPECT_TRUE(e.alive);
      // Lets the push of this shot die down, so the next speed check measures a fresh one.
      seconds(0.5);
    }
  }
  // A hit only lowers the life; the dummy is declared dead in a later frame.
  frames(1);
  EXPECT_FALSE(e.alive);
  EXPECT_EQ(e.anim->current_state(0), "diebackwards");
  frames(2);
  EXPECT_GT(speed_away(e), 3.0f) << "thrown away from the player";
}

TEST_F(Dummy, DeadDummyNeitherMovesNorLosesLife) {
  Enemy& e = dummy("dummy_4");
  // Taking the life directly kills the dummy without the push a shot would add.
  e.life = 0;
  frames(1);
  ASSERT_FALSE(e.alive);
  seconds(4.0);
  Vec3 v = e.rigid->velocity();
  e.hit();
  e.multi_hit();
  // A shot and a burst frame would have brought the life to -11 if the dead dummy still took hits.
  // No frame runs in between, so the velocity can be compared exactly.
  EXPECT_EQ(e.life, 0);
  EXPECT_EQ(e.rigid->velocity(), v);
}

TEST_F(Dummy, RestingCorpseStopsBlockingRays) {
  Enemy& e = dummy("dummy_4");
  e.life = 0;
  frames(1);
  // The collider goes off only once the corpse has come to rest, so the body gets ample time to
  // fall and settle.
  seconds(6.0);
  EXPECT_TRUE(e.corpse);
  EXPECT_FALSE(e.get<Collider>()->enabled());
  Vec3 p = e.transform().position();
  // The ray starts 5 above the corpse and runs 10 straight down, on the dummies' layer alone, so
  // the floor cannot give a false hit.
  auto hit = Physics::raycast({p + Vec3(0, 5, 0), {0, -1, 0}}, 10, layer_bit(10));
  EXPECT_FALSE(hit.has_value());
}

TEST_F(Dummy, BurstFrameOnADummyFacingThePlayerPushesItBackAtSpeedOne) {
  Enemy& e = dummy("dummy_1");
  e.multi_hit();
  // A burst frame costs 1 where a single shot costs 10, so the life goes from 30 to 29.
  EXPECT_EQ(e.life, 29);
  EXPECT_TRUE(e.flinching);
  EXPECT_TRUE(e.anim->get_bool("hit"));
  EXPECT_NEAR(glm::length(e.rigid->velocity()), 1.0f, 1e-4f);
  EXPECT_GT(speed_away(e), 0.9f) << "back, away from the player it faces";
  seconds(0.2);
  EXPECT_FALSE(e.flinching) << "the flinch lasts 0.1 s";
  EXPECT_FALSE(e.anim->get_bool("hit"));
}

TEST_F(Dummy, AimedShotFromTheRobotHitsThroughTheAimRay) {
  auto& robot = the<showroom::RobotMovement>();
  Enemy& e = dummy("dummy_1");
  Vec3 to = e.transform().position() - robot.transform().position();
  // The height is left out of the direction, so the robot turns towards the dummy but stays
  // upright.
  robot.transform().set_rotation(look_rotation({to.x, 0, to.z}));
  robot.pick_weapon(1);
  // Taking the weapon takes time, and the gun has to be in the hand before it can fire.
  seconds(0.6);
  auto* gun = robot.weapon_a->get<showroom::TrWeapon>();
  gun->shot();
  seconds(0.2);
  ASSERT_TRUE(gun->hit.has_value());
  EXPECT_EQ(gun->hit->object, &e.object());
  // One shot takes 30 down to 20, and the count of one below shows that it was not applied twice.
  EXPECT_EQ(e.life, 20);
  EXPECT_EQ(gun->enemy_hits, 1);
}

TEST_F(Dummy, BurstThatHitsNothingStillFlashesForHalfASecond) {
  auto& robot = the<showroom::RobotMovement>();
  robot.transform().set_euler_angles({0, 0, 0});  // facing +z: out over the low front wall
  robot.transform().set_position({0, 0, 2});
  robot.pick_weapon(2);
  seconds(0.6);
  auto* gun = robot.weapon_b->get<showroom::TrWeapon>();
  // The mask is narrowed before firing, so that walls and floor cannot count as hits and the burst
  // really finds nothing.
  gun->aim_mask = layer_bit(10);  // dummies only: there are none that way
  gun->fire();
  EXPECT_TRUE(gun->effects->active_self());
  // The waits of 0.4 s and 0.2 s enclose the half second: the flash is still on at 0.4 s and off
  // at 0.6 s.
  seconds(0.4);
  EXPECT_TRUE(gun->effects->active_self());
  EXPECT_FALSE(gun->hit.has_value());
  seconds(0.2);
  EXPECT_FALSE(gun->effects->active_self());
}

}  // namespace
}  // namespace mf::testing_showroom
