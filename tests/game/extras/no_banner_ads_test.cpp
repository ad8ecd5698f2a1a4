// "No banner ads" in the real game scene: the settings' options panel, the confirmation, the
// sandbox purchase writing "removead" (the banner on screen goes), switching off and restoring.
#include "game/extras/extras_keys.h"
#include "tests/game/board_scene_fixture.h"

namespace mf::test {
namespace {

class NoBannerAds : public GameSceneTest {
 protected:
  // Past the first level, whose tutorial covers the screen; the sandbox networks of
  // data/ads.toml fill every banner request.
  void SetUp() override {
    GameSceneTest::SetUp();
    open_with({{"level_general", 1}});
  }
  bool banner_showing() {
    Json now = dump();
    for (auto& ad : now["ads"]["showing"])
      if (ad["format"] != "interstitial" && ad["format"] != "rewarded") return true;
    return false;
  }
  void open_options() {
    run_ok("click btn_setting");
    run_ok("click btn_open_extras");
  }
};

TEST_F(NoBannerAds, BuyingAfterTheConfirmationRemovesTheBanner) {
  frames(60 * 3);
  ASSERT_TRUE(banner_showing());
  open_options();
  ASSERT_TRUE(shown("extras_panel"));
  run_ok("click btn_no_banner_ads");
  EXPECT_TRUE(shown("noads_confirm_panel"));
  EXPECT_FALSE(store().has_key("removead"));
  run_ok("click btn_cancel_no_banner_ads");
  EXPECT_FALSE(shown("noads_confirm_panel"));
  EXPECT_FALSE(store().has_key("removead"));

  run_ok("click btn_no_banner_ads");
  run_ok("click btn_buy_no_banner_ads");
  EXPECT_EQ(store().get_int("removead"), 1);
  EXPECT_EQ(dump()["no_banner_ads"], true);
  EXPECT_FALSE(banner_showing());
  // The ad manager's own rule keeps it so after a reload.
  run_ok("key u");
  frames(60 * 3);
  EXPECT_FALSE(banner_showing());
}

TEST_F(NoBannerAds, OffShowsBannersAgainAndRestoreNeedsNoSecondPurchase) {
  open_with({{extras::kNoAdsPurchaseKey, 1}});
  frames(60 * 3);
  open_options();
  // Bought before: the switch goes on without asking.
  run_ok("click btn_no_banner_ads");
  EXPECT_FALSE(shown("noads_confirm_panel"));
  EXPECT_EQ(store().get_int("removead"), 1);
  run_ok("click btn_no_banner_ads");
  EXPECT_EQ(store().get_int("removead"), 0);
  frames(60 * 3);
  EXPECT_TRUE(banner_showing());
  run_ok("click btn_restore_purchases");
  EXPECT_EQ(store().get_int("removead"), 1);
  EXPECT_FALSE(banner_showing());
}

TEST_F(NoBannerAds, RestoreWithoutAPurchaseChangesNothing) {
  open_options();
  run_ok("click btn_restore_purchases");
  EXPECT_FALSE(store().has_key("removead"));
  EXPECT_EQ(log().count("restore: nothing to restore"), 1);
}

TEST(ExtrasReset, RDeletesTheNewKeysAndKeepsThePurchase) {
  TempFolder folder;
  EngineConfig config;
  config.data_dir = folder.path();
  Engine engine(config);
  ScriptRunner runner(engine, [](const Json&) {});
  scenes::register_all_scenes();
  engine.load_scene_now(kGameSceneIndex);
  engine.run_frames(2);
  for (const char* key : extras::kResetKeys) engine.prefs().set_int(key, 2);
  engine.prefs().set_int(extras::kNoAdsPurchaseKey, 1);
  engine.prefs().set_int("removead", 1);
  runner.run_line("key r", 1);
  engine.run_frames(2);
  for (const char* key : extras::kResetKeys) EXPECT_FALSE(engine.prefs().has_key(key)) << key;
  EXPECT_EQ(engine.prefs().get_int(extras::kNoAdsPurchaseKey), 1);
  EXPECT_EQ(engine.prefs().get_int("removead"), 1);
}

}  // namespace
}  // namespace mf::test
