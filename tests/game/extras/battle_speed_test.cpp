// The 2x battle speed switch in the real game scene: shown from the third level, saved, doubling
// game time only while the fight runs, so the result panel still opens after its delay in real
// seconds.
#include "game/extras/battle_speed.h"
#include "game/extras/extras_keys.h"
#include "platform/time.h"
#include "tests/game/battle/battle_fixture.h"

namespace mf::test {
namespace {

using BattleSpeed = BattleTest;

TEST_F(BattleSpeed, ShownFromTheThirdLevel) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1}), .level = 1});
  EXPECT_FALSE(shown("btn_battle_speed"));
  open({.board = {{2, {1, 0}}}, .enemy = army({1}), .level = 2});
  EXPECT_TRUE(shown("btn_battle_speed"));
}

TEST_F(BattleSpeed, DoublesTheFightAndNotThePanelsAfterIt) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1}), .level = 3});
  ASSERT_EQ(run("click btn_battle_speed"), std::nullopt);
  EXPECT_EQ(engine().prefs().get_int(extras::kBattleSpeedKey), 2);
  EXPECT_EQ(Time::time_scale(), 1.0f);  // not before the fight
  Monster& mine = player_monster();
  mine.health = mine.max_health = 20;
  mine.damage = 1;
  fight();
  frames(2);
  double game = now(), real = Time::unscaled_time();
  frames(60);
  EXPECT_NEAR(now() - game, 2.0, 1e-3);
  EXPECT_NEAR(Time::unscaled_time() - real, 1.0, 1e-3);
  EXPECT_EQ(Automation::dump()["time_scale"], 2.0);

  ASSERT_TRUE(run_until([&] { return count("you lose") > 0; }));
  double lost = Time::unscaled_time();
  ASSERT_TRUE(run_until([&] { return shown("lose_panel"); }, 3.0));
  EXPECT_NEAR(Time::unscaled_time() - lost, UiManager::kLosePanelDelay, 2.01 / 60.0);
  EXPECT_EQ(Time::time_scale(), 1.0f);
}

TEST_F(BattleSpeed, TheChoiceIsSavedAndFlipsBack) {
  open({.board = {{2, {1, 0}}}, .enemy = army({1}), .level = 3});
  ASSERT_EQ(run("click btn_battle_speed"), std::nullopt);
  ASSERT_EQ(run("key u"), std::nullopt);  // the scene again, from the store
  after_reload();
  EXPECT_EQ(Automation::dump()["battle_speed"], 2);
  ASSERT_EQ(run("click btn_battle_speed"), std::nullopt);
  EXPECT_EQ(Automation::dump()["battle_speed"], 1);
  fight();
  frames(30);
  EXPECT_EQ(Time::time_scale(), 1.0f);
}

}  // namespace
}  // namespace mf::test
