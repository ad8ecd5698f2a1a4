// The components that connect panels and controls to the ads.
#include "ads/call_points.h"
#include "tests/ads/ads_test_support.h"

namespace mf::ads_test {
namespace {

// Drives the components that sit between the game's panels or buttons and the ad manager, and
// checks the result by what is on screen. Activating a panel swaps the strip for a rectangle and
// deactivating it swaps back, while named operations sent to a caller object start or hide ads.
class CallPointsTest : public AdsWorld {
 protected:
  GameObject& panel_with_rect_banner() {
    CustomAdManager& manager = open_scene_with_manager(kAdScene, [](CustomAdManager& m) {
      GameObject& panel = m.scene().create("winpanel");
      // Deactivated before the component is added, so that the first activation is the one the
      // test makes.
      panel.set_active(false);
      panel.add<ShowRectBanner>().manager = Handle<CustomAdManager>(&m);
    });
    // At 1.2 s the loads have answered but the manager's own 3 s strip is not yet due, so the
    // strip is requested by hand.
    run(2 * kLatency + 0.2);
    manager.show_available_smart_banner();
    return *SceneManager::active().find("winpanel");
  }
};

TEST_F(CallPointsTest, RectangleReplacesTheStripWhileItsPanelIsShown) {
  GameObject& panel = panel_with_rect_banner();
  ASSERT_EQ(banners_now(), std::vector<std::string>{"primary smart " + smart_id(1)});
  panel.set_active(true);
  EXPECT_EQ(banners_now(), std::vector<std::string>{"primary rectangle " + rect_id(1)});
  panel.set_active(false);
  EXPECT_EQ(banners_now(), std::vector<std::string>{"primary smart " + smart_id(1)});
}

TEST_F(CallPointsTest, WithRemoveAdThePanelShowsNoBannerEitherWay) {
  PlayerPrefs::set_int("removead", 1);
  GameObject& panel = panel_with_rect_banner();
  panel.set_active(true);
  EXPECT_TRUE(banners_now().empty());
  panel.set_active(false);
  EXPECT_TRUE(banners_now().empty());
}

TEST_F(CallPointsTest, ButtonOperationsForwardToTheManager) {
  open_scene_with_manager(kAdScene, [](CustomAdManager& m) {
    m.scene().create("caller").add<InterstitialAdShowOvloAdCaller>().manager = Handle<CustomAdManager>(&m);
  });
  run(2 * kLatency + 0.2);
  GameObject& caller = *SceneManager::active().find("caller");
  // A true result means the operation was found, not that an ad appeared: the demo operations that
  // do nothing return true as well.
  EXPECT_TRUE(caller.send("ShowRewardedAd"));
  frames(2);
  EXPECT_EQ(full_screen_now(), "primary rewarded " + rewarded_id(1));
  run(6.2);
  EXPECT_TRUE(caller.send("Show_OVLO_bannerAd"));  // beside the strip the manager showed at 3 s
  EXPECT_EQ(banners_now(),
            (std::vector<std::string>{"primary smart " + smart_id(1), "secondary banner Banner_Android"}));
  EXPECT_TRUE(caller.send("hide_SMART_bannerAd"));
  EXPECT_TRUE(banners_now().empty());
}

TEST_F(CallPointsTest, DemoCallerShowsSingleSlotsAndIgnoresUnloadedOnes) {
  // There is no manager in this scene, so nothing is loaded until the test asks for it.
  open_scene([](Scene& s) { s.create("demo").add<DemoAdCaller>(); });
  GameObject& demo = *SceneManager::active().find("demo");
  demo.send("showInterstitial_Ad_2");  // nothing loaded
  demo.send("Show_Demo_SmaertBanner_1");  // nothing requested
  frames(3);
  EXPECT_TRUE(ads::impressions().empty());
  QuorvelAdsHelper::load_all_interstitial_ads();
  run(kLatency + 0.1);
  demo.send("showInterstitial_Ad_2");
  frames(2);
  // Slot 1 is loaded too, yet slot 2 appears: the demo operation addresses one slot and does not
  // go through the fallback order.
  EXPECT_EQ(full_screen_now(), "primary interstitial " + interstitial_id(2));
  // The demo's secondary operations do nothing.
  for (const char* op : {"Show_Ovlo_Top_Banner", "Show_Ovlo_Interstitial_Ad", "Show_Ovlo_Rewarded_Ad"})
    EXPECT_TRUE(demo.send(op));
  EXPECT_EQ(ads::secondary::initialize_calls(), 0);
}

}  // namespace
}  // namespace mf::ads_test
