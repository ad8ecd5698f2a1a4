// A fresh game with every option around the game at its default: the first level is played as it
// always was. None of the new controls or panels shows, and the store holds none of their keys
// until the level is won (the time away counts from the second level) or the player sets one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/extras/extras_keys.h"
#include "tests/support/mergefight_run.h"

namespace mf::test {
namespace {

TEST(FirstLevel, AFreshGamePlaysItWithoutTheNewOptions) {
  const BinaryRun run = run_mergefight("--scene 1 --seed 5 --clock 1800000000",
                                       "wait 9.5\ndump\nclick btn_fight\nwait 2\nprefs\nwait 28\ndump\nprefs\nquit\n");
  ASSERT_EQ(run.exit_code, 0);
  ASSERT_TRUE(run.errors().empty()) << run.errors().front();
  const auto dumps = run.dumps();
  ASSERT_EQ(dumps.size(), 2u);
  for (const auto& dump : dumps) {
    const std::string shown = dump["visible"].dump();
    for (const char* name : {"btn_battle_speed", "btn_open_daily", "welcome_back_panel", "daily_panel", "boss_banner",
                             "boss_bar"})
      EXPECT_EQ(shown.find(std::string("\"") + name + "\""), std::string::npos) << name << " in " << shown;
    EXPECT_EQ(dump["battle_speed"], 1);
    EXPECT_EQ(dump["time_scale"], 1.0);
    EXPECT_TRUE(dump["boss"].is_null());
  }
  EXPECT_NE(dumps[1]["visible"].dump().find("winpanel"), std::string::npos) << "the first level is won";
  std::vector<nlohmann::json> prefs;
  for (const auto& line : run.lines)
    if (line.is_object() && line.contains("prefs")) prefs.push_back(line["prefs"]);
  ASSERT_EQ(prefs.size(), 2u);
  // In the fight nothing new is stored; once the level is won the next one counts the time away.
  ASSERT_EQ(prefs[0]["level_general"], 0);
  ASSERT_EQ(prefs[1]["level_general"], 1);
  for (const auto& store : prefs) {
    for (const char* key : extras::kResetKeys) {
      if (std::string(key) != extras::kLastSeenKey || store["level_general"] == 0) {
        EXPECT_FALSE(store.contains(key)) << key << " = " << store[key];
      }
    }
    EXPECT_FALSE(store.contains(extras::kNoAdsPurchaseKey));
    EXPECT_FALSE(store.contains(extras::kRemoveAdKey));
  }
}

}  // namespace
}  // namespace mf::test
