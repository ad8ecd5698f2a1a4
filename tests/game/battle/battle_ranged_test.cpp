// Ranged units and their projectiles in the real game scene: shots driven by the "hit" clip's
// events, who pays for a projectile, a victim that dies in flight, the pool order, the end of the
// battle while a projectile flies.
#include "platform/animation.h"
#include "platform/navigation.h"
#include "platform/ui.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/support/stderr_capture.h"

namespace mf::test {
namespace {

using BattleRanged = BattleTest;

Weapon& weapon(Warrior& w, int i) { return *w.arrows.at(static_cast<std::size_t>(i))->get<Weapon>(); }

Weapon* flying(Warrior& w) {
  for (auto& a : w.arrows)
    if (Weapon* p = a->get<Weapon>(); p && p->is_active) return p;
  return nullptr;
}

struct VictimCase {
  const char* name;
  LevelLayout enemy;
};

class BattleProjectilePays : public BattleTest, public ::testing::WithParamInterface<VictimCase> {};

TEST_P(BattleProjectilePays, OnAnyEnemyWithItsDamage) {
  open({.board = {{12, {0, 1}}}, .enemy = GetParam().enemy});
  Warrior& mine = player_warrior();
  mine.hit_coin = 2;
  mine.damage = 6;
  GameObject* victim = nullptr;
  int before = 0;
  if (!enemies().list_active_monsters.empty()) {
    Monster& m = enemy_monster();
    m.damage = 0;
    victim = &m.object();
    before = m.health;
  } else {
    Warrior& w = enemy_warrior();
    w.damage = 0;
    victim = &w.object();
    before = w.health;
  }
  auto health = [&] {
    if (auto* m = victim->get<Monster>()) return m->health;
    return victim->get<Warrior>()->health;
  };
  fight();
  ASSERT_TRUE(run_until([&] { return health() != before; }, 10));
  EXPECT_EQ(health(), before - 6);
  EXPECT_EQ(progress().coin(), 2);
  EXPECT_EQ(ui().total_coin_in_level(), 2);
  EXPECT_EQ(coin_texts_on(*victim), std::vector<std::string>{"2$"});
}

INSTANTIATE_TEST_SUITE_P(Cases, BattleProjectilePays,
                         ::testing::Values(VictimCase{"EnemyMonster", army({1})},
                                           VictimCase{"EnemyWarrior", army({}, {1})}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleRanged, PaysButDealsNothingWhenTheVictimDiedInFlight) {
  // Two enemies, so that the battle goes on after the victim falls; no player melee unit, so
  // the enemy's melee units stand.
  open({.board = {{12, {0, 1}}}, .enemy = army({1, 1})});
  Warrior& mine = player_warrior();
  mine.hit_coin = 2;
  fight();
  Weapon* shot = nullptr;
  ASSERT_TRUE(run_until([&] { return (shot = flying(mine)) != nullptr; }, 10));
  Monster& victim = *shot->enemy->get<Monster>();
  victim.decrease_health(victim.health + 4);
  ASSERT_EQ(victim.health, -4);
  ASSERT_TRUE(board().game_run());
  ASSERT_TRUE(run_until([&] { return !shot->is_active; }, 5));
  EXPECT_EQ(victim.health, -4);
  EXPECT_EQ(progress().coin(), 2);
  EXPECT_EQ(coin_texts_on(victim.object()), std::vector<std::string>{"2$"});
  EXPECT_FALSE(shot->object().active_self());
  EXPECT_EQ(shot->transform().position(), shot->first_pos);
}

TEST_F(BattleRanged, EnemyProjectilesDamageAndPayNothing) {
  open({.board = {{2, {1, 0}}}, .enemy = army({}, {1})});
  Monster& mine = player_monster();
  mine.agent->speed = 0;  // stays in range, never reaches the archer
  mine.hit_coin = 5;
  int before = mine.health;
  fight();
  ASSERT_TRUE(run_until([&] { return mine.health != before; }, 10));
  EXPECT_EQ(mine.health, before - enemy_warrior().damage);
  EXPECT_EQ(progress().coin(), 0);
  EXPECT_TRUE(coin_texts_on(mine.object()).empty());
}

TEST_F(BattleRanged, ShotsTakeThePoolInTurn) {
  open({.board = {{12, {0, 1}}}, .enemy = army({1})});
  Warrior& mine = player_warrior();
  ASSERT_EQ(mine.arrows.size(), 3u);
  enemy_monster().health = 1000000;
  fight();
  std::vector<int> used;
  int index = mine.current_arrow_index;
  ASSERT_TRUE(run_until([&] {
    if (mine.current_arrow_index != index) {
      used.push_back(index);
      EXPECT_TRUE(weapon(mine, index).is_active);
      index = mine.current_arrow_index;
    }
    return used.size() == 5;
  }));
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0, 1}));
  EXPECT_EQ(count("start follow"), 5);
}

// Every shot of the player's warriors logs its melee victim by name: the script and the tests see
// each one, and a --verbose terminal is spared them.
TEST_F(BattleRanged, EachShotNamesItsVictimInTheLogButNotOnTheTerminal) {
  open({.board = {{12, {0, 1}}}, .enemy = army({1})});
  Monster& victim = enemy_monster();
  victim.health = 1000000;
  victim.damage = 0;
  const std::string name = victim.object().name;
  const std::string printed = stderr_of([&] {
    const Debug::SinkId terminal = Debug::add_terminal_sink(true);
    fight();
    run_until([&] { return count("start follow") == 4; });
    Debug::remove_sink(terminal);
  });
  ASSERT_EQ(count("start follow"), 4);
  EXPECT_EQ(count(name), 4) << "one line a shot";
  EXPECT_EQ(printed.find(name + "\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("start follow\n"), std::string::npos) << "the rest of the debug log is printed";
}

TEST_F(BattleRanged, AProjectileInFlightVanishesWhereItIsWhenTheBattleEnds) {
  open({.board = {{12, {0, 1}}}, .enemy = army({1})});
  Warrior& mine = player_warrior();
  fight();
  Weapon* shot = nullptr;
  ASSERT_TRUE(run_until([&] { return (shot = flying(mine)) != nullptr; }, 10));
  frames(3);  // well on its way
  Monster& victim = enemy_monster();
  victim.decrease_health(victim.health);  // the last enemy falls: "you win"
  ASSERT_FALSE(board().game_run());
  frames(1);
  EXPECT_FALSE(shot->is_active);
  EXPECT_FALSE(shot->object().active_self());
  EXPECT_NE(shot->transform().position(), shot->first_pos);
  EXPECT_GT(glm::distance(shot->transform().position(), victim.transform().position()), kProjectileReach);
  frames(120);
  EXPECT_EQ(victim.health, 0);
  EXPECT_EQ(progress().coin(), 0);
  EXPECT_EQ(count("you win"), 1);
}

// A flying arrow asks its parent's matrices once a step: it must land, and arrive, exactly where
// moving it through its transform's own position() and set_position() would, under a parent that
// turns and scales (so a round trip through it is not exact), and at the root.
TEST_F(BattleRanged, AnArrowFliesAsItsTransformWouldPlaceIt) {
  struct Case {
    const char* name;
    bool enemy_shoots;
    bool at_root;
  };
  for (const Case& c : {Case{"player's arrow in its cell", false, false}, Case{"enemy arrow in its layout", true, false},
                        Case{"arrow at the root", false, true}}) {
    SCOPED_TRACE(c.name);
    if (c.enemy_shoots) open({.board = {{2, {1, 0}}}, .enemy = army({}, {1})});
    else open({.board = {{12, {0, 1}}}, .enemy = army({1})});
    Warrior& shooter = c.enemy_shoots ? enemy_warrior() : player_warrior();
    Monster& victim = c.enemy_shoots ? player_monster() : enemy_monster();
    victim.health = 1000000;
    victim.agent->speed = 0;
    fight();
    Weapon* shot = nullptr;
    ASSERT_TRUE(run_until([&] { return (shot = flying(shooter)) != nullptr; }, 10));
    Transform& arrow = shot->transform();
    if (c.at_root) {
      arrow.set_parent(nullptr);
    } else {
      Transform& parent = *arrow.parent();
      parent.local_rotation = glm::normalize(parent.local_rotation * quat_from_euler({3.7f, 41.3f, -12.9f}));
      parent.local_scale = parent.local_scale * Vec3(1.3f, 0.7f, 1.1f);
    }
    const int hits_before = count(Weapon::Names::kLogReached);
    // Driven step by step between frames, so nothing else moves while both ways are worked out.
    bool arrived = false;
    for (int step = 0; step < 200 && !arrived; ++step) {
      const Vec3 start = arrow.local_position;
      const Vec3 aim = victim.transform().position();
      arrow.set_position(move_towards(arrow.position(), aim, kProjectileSpeed * Time::delta_time()));
      const Vec3 expected = arrow.local_position;
      arrived = glm::distance(arrow.position(), aim) <= kProjectileReach;
      arrow.local_position = start;
      shot->update();
      if (arrived) break;
      ASSERT_TRUE(same_bits(arrow.local_position, expected)) << "step " << step;
      ASSERT_TRUE(shot->is_active) << "step " << step;
    }
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(shot->is_active);
    EXPECT_EQ(count(Weapon::Names::kLogReached), hits_before + 1);
  }
}

TEST_F(BattleRanged, WithNoEnemyLeftThePlayersWarriorsCheer) {
  open({.board = {{2, {1, 0}}, {12, {0, 1}}, {13, {0, 2}}}, .enemy = {}});
  fight();
  ASSERT_TRUE(run_until([&] { return count("finish game, warrior -> player") > 0; }, 5));
  for (auto& w : players().list_active_warriors) EXPECT_EQ(w->current_anim, "win");
  for (auto& a : player_warrior().arrows) EXPECT_FALSE(a->active_self());
}

// A warrior keeps facing its last victim as it walks: an enemy warrior turns itself, a player's
// warrior turns its cell's holder; neither leans.
TEST_F(BattleRanged, AWarriorKeepsFacingItsVictim) {
  struct Case {
    const char* name;
    bool enemy_shoots;
  };
  for (const Case& c : {Case{"player's warrior", false}, Case{"enemy warrior", true}}) {
    SCOPED_TRACE(c.name);
    if (c.enemy_shoots) open({.board = {{2, {1, 0}}}, .enemy = army({}, {1})});
    else open({.board = {{12, {0, 1}}}, .enemy = army({1})});
    Warrior& shooter = c.enemy_shoots ? enemy_warrior() : player_warrior();
    GameObject& victim = c.enemy_shoots ? player_monster().object() : enemy_monster().object();
    (c.enemy_shoots ? player_monster().health : enemy_monster().health) = 1000000;
    Transform& turning = c.enemy_shoots ? shooter.transform() : *shooter.transform().parent();
    fight();
    ASSERT_TRUE(run_until([&] { return shooter.target.get() == &victim; }, 10));
    frames(60);
    Vec3 to_victim = victim.transform().position() - turning.position();
    to_victim.y = 0;
    const Vec3 forward = turning.forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_GT(glm::dot(glm::normalize(Vec3(forward.x, 0, forward.z)), glm::normalize(to_victim)), std::cos(glm::radians(4.0f)));
  }
}

// An enemy melee unit with no melee opponent waits where it stands, so the direction to it holds
// still until it is moved; then the warrior turns to where it went.
TEST_F(BattleRanged, AWarriorTurnsAgainWhenItsStandingVictimIsMoved) {
  open({.board = {{12, {0, 1}}}, .enemy = army({1})});
  Warrior& shooter = player_warrior();
  GameObject& victim = enemy_monster().object();
  enemy_monster().health = 1000000;
  Transform& turning = *shooter.transform().parent();
  const auto facing = [&] {
    Vec3 to_victim = victim.transform().position() - turning.position();
    to_victim.y = 0;
    const Vec3 forward = turning.forward();
    return glm::dot(glm::normalize(Vec3(forward.x, 0, forward.z)), glm::normalize(to_victim));
  };
  fight();
  ASSERT_TRUE(run_until([&] { return shooter.target.get() == &victim; }, 10));
  frames(60);
  ASSERT_GT(facing(), std::cos(glm::radians(4.0f)));
  const Vec3 at = victim.transform().position();
  const Vec3 centre = turning.position();
  victim.transform().set_position({centre.x + (at.z - centre.z), at.y, centre.z - (at.x - centre.x)});  // a quarter turn round
  frames(1);
  EXPECT_LT(facing(), std::cos(glm::radians(45.0f)));
  frames(60);
  EXPECT_GT(facing(), std::cos(glm::radians(4.0f)));
}

TEST_F(BattleRanged, ShotRateFollowsTheHitClip) {
  open({.board = {{12, {0, 1}}}, .enemy = army({1})});
  Warrior& mine = player_warrior();
  enemy_monster().health = 1000000;
  fight();
  frames(60 * 6);
  std::vector<double> shots = times_of("start follow");
  ASSERT_GE(shots.size(), 3u);
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], mine.hit_seconds, 1.01 / 60.0);
}

}  // namespace
}  // namespace mf::test
