// The numbered slots of the primary network: which unit each slot operation touches, and the
// warm-up that requests everything and hides every banner.
#include "tests/ads/ads_test_support.h"

namespace mf::ads_test {
namespace {

using Q = QuorvelAdsHelper;

// Calls the static slot operations and compares them with the requests the primary network has
// recorded and with the banners now on screen. Tests that expect an effect open the ad scene
// first; the last one loads a scene without an adapter and shows that the same calls then leave no
// trace. Loading is checked in two stages, right after the call and again once kLatency has
// passed.
class SlotHelperTest : public AdsWorld {};

// The id is a function of the slot number, so a row ties one load operation to the kind and the
// unit it has to request.
struct SlotCase {
  void (*load)();
  const char* kind;
  const std::string& (*id)(int);
  int slot;
};

TEST_F(SlotHelperTest, EachLoadOperationRequestsExactlyItsSlotsUnit) {
  // Interstitials have no row here; the warm-up test counts their requests.
  const SlotCase cases[] = {
      {Q::load_smart_banner_1, "banner", smart_id, 1},      {Q::load_smart_banner_2, "banner", smart_id, 2},
      {Q::load_smart_banner_3, "banner", smart_id, 3},      {Q::load_rect_banner_1, "banner", rect_id, 1},
      {Q::load_rect_banner_2, "banner", rect_id, 2},        {Q::load_rect_banner_3, "banner", rect_id, 3},
      {Q::load_rewarded_video_1, "rewarded", rewarded_id, 1}, {Q::load_rewarded_video_2, "rewarded", rewarded_id, 2},
      {Q::load_rewarded_video_3, "rewarded", rewarded_id, 3},
  };
  open_scene();
  for (auto& c : cases) {
    // The list of requests keeps growing, so each operation is measured against the size just
    // before it. Smart and rect banners share the kind "banner", and only the unit id tells them
    // apart.
    std::size_t before = ads::primary::sent_requests().size();
    c.load();
    auto& sent = ads::primary::sent_requests();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(sent.back().kind, c.kind);
    EXPECT_EQ(sent.back().unit, c.id(c.slot));
  }
}

TEST_F(SlotHelperTest, ConfiguredIdsAreDistinctAndOfTheNetworksForm) {
  std::set<std::string> seen;
  for (auto* id : {smart_id, rect_id, interstitial_id, rewarded_id})
    for (int k = 1; k <= 3; ++k) {
      // One set serves all four kinds, so the twelve ids must differ across kinds as well as
      // across slots. insert() reports false in its second member for a duplicate.
      EXPECT_TRUE(seen.insert(id(k)).second) << id(k);
      // rfind() from position 0 can match only at the very start, which makes it a prefix test.
      EXPECT_EQ(id(k).rfind("nv-app-0000000000000000/", 0), 0u) << "placeholder of the primary form: " << id(k);
    }
}

TEST_F(SlotHelperTest, WarmUpMakesBannersAvailableAtOnceAndFullScreenAdsOnlyOnceLoaded) {
  open_scene();
  Q::load_all_ads();
  // No time has passed since the warm-up, so a banner counts as available before its answer
  // arrives.
  EXPECT_TRUE(Q::is_smart_banner_1_available() && Q::is_smart_banner_2_available() && Q::is_smart_banner_3_available());
  EXPECT_TRUE(Q::is_rect_banner_1_available() && Q::is_rect_banner_2_available() && Q::is_rect_banner_3_available());
  EXPECT_FALSE(Q::is_interstitial_ad_1_available() || Q::is_rewarded_available_ad_3());
  // Three smart and three rect banners make six requests of the one kind.
  EXPECT_EQ(sent("banner").size(), 6u);
  EXPECT_EQ(sent("interstitial").size(), 3u);
  EXPECT_EQ(sent("rewarded").size(), 3u);
  run(kLatency + 0.1);
  EXPECT_TRUE(Q::is_interstitial_ad_1_available() && Q::is_interstitial_ad_2_available() &&
              Q::is_interstitial_ad_3_available());
  EXPECT_TRUE(Q::is_rewarded_available_ad_1() && Q::is_rewarded_available_ad_2() && Q::is_rewarded_available_ad_3());
  EXPECT_TRUE(banners_now().empty()) << "every banner is hidden until the manager shows one";
}

TEST_F(SlotHelperTest, RepeatedWarmUpHidesTheShowingBannerAndSendsNoNewRequestsForLoadedAds) {
  open_scene();
  Q::load_all_ads();
  run(kLatency + 0.1);
  Q::show_smart_banner_2();
  EXPECT_EQ(banners_now(), std::vector<std::string>{"primary smart " + smart_id(2)});
  // Taken after the show, so only requests made by the second warm-up could change the count.
  std::size_t before = ads::primary::sent_requests().size();
  Q::load_all_ads();
  EXPECT_TRUE(banners_now().empty());
  EXPECT_EQ(ads::primary::sent_requests().size(), before);
}

TEST_F(SlotHelperTest, SlotsUseTheAndroidIdsOnTheIosBuildToo) {
  // Set before the scene opens, so whatever is created with it already sees the iOS platform.
  App::set_platform(App::Platform::IPhone);
  open_scene();
  Q::load_rewarded_video_1();
  EXPECT_EQ(sent("rewarded"), std::vector<std::string>{MediationSettings::android_rewarded_ad_unit_id_1});
  // If the two ids were equal, the check above would pass whichever platform's id was used.
  EXPECT_NE(MediationSettings::android_rewarded_ad_unit_id_1, MediationSettings::ios_rewarded_ad_unit_id_1);
}

TEST_F(SlotHelperTest, WithNoAdapterEveryOperationDoesNothing) {
  // The empty setup function adds no objects, which leaves the helper without an adapter.
  SceneManager::register_scene(kAdScene, "bare", [](Scene&) {});
  engine_.load_scene_now(kAdScene);
  Q::load_all_ads();
  Q::show_rewarded_video_ad_1();
  EXPECT_FALSE(Q::is_smart_banner_1_available());
  EXPECT_TRUE(ads::primary::sent_requests().empty());
}

}  // namespace
}  // namespace mf::ads_test
