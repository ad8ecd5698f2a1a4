// The numbered slots of the primary network: which unit each slot operation touches, and the
// warm-up that requests everything and hides every banner.
#include "tests/ads/ads_test_support.h"

namespace mf::ads_test {
namespace {

using Q = QuorvelAdsHelper;

class SlotHelperTest : public AdsWorld {};

struct SlotCase {
  void (*load)();
  const char* kind;
  const std::string& (*id)(int);
  int slot;
};

TEST_F(SlotHelperTest, EachLoadOperationRequestsExactlyItsSlotsUnit) {
  const SlotCase cases[] = {
      {Q::LoadSmartBanner_1, "banner", smart_id, 1},      {Q::LoadSmartBanner_2, "banner", smart_id, 2},
      {Q::LoadSmartBanner_3, "banner", smart_id, 3},      {Q::LoadRectBanner_1, "banner", rect_id, 1},
      {Q::LoadRectBanner_2, "banner", rect_id, 2},        {Q::LoadRectBanner_3, "banner", rect_id, 3},
      {Q::LoadRewardedVideo1, "rewarded", rewarded_id, 1}, {Q::LoadRewardedVideo2, "rewarded", rewarded_id, 2},
      {Q::LoadRewardedVideo3, "rewarded", rewarded_id, 3},
  };
  open_scene();
  for (auto& c : cases) {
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
      EXPECT_TRUE(seen.insert(id(k)).second) << id(k);
      EXPECT_EQ(id(k).rfind("nv-app-0000000000000000/", 0), 0u) << "placeholder of the primary form: " << id(k);
    }
}

TEST_F(SlotHelperTest, WarmUpMakesBannersAvailableAtOnceAndFullScreenAdsOnlyOnceLoaded) {
  open_scene();
  Q::LoadAllAds();
  EXPECT_TRUE(Q::Is_SmartBanner_1_Available() && Q::Is_SmartBanner_2_Available() && Q::Is_SmartBanner_3_Available());
  EXPECT_TRUE(Q::Is_RectBanner_1_Available() && Q::Is_RectBanner_2_Available() && Q::Is_RectBanner_3_Available());
  EXPECT_FALSE(Q::is_Interstitial_ad_1_Available() || Q::IsRewardedAvailable_ad3());
  EXPECT_EQ(sent("banner").size(), 6u);
  EXPECT_EQ(sent("interstitial").size(), 3u);
  EXPECT_EQ(sent("rewarded").size(), 3u);
  run(kLatency + 0.1);
  EXPECT_TRUE(Q::is_Interstitial_ad_1_Available() && Q::is_Interstitial_ad_2_Available() &&
              Q::is_Interstitial_ad_3_Available());
  EXPECT_TRUE(Q::IsRewardedAvailable_ad1() && Q::IsRewardedAvailable_ad2() && Q::IsRewardedAvailable_ad3());
  EXPECT_TRUE(banners_now().empty()) << "every banner is hidden until the manager shows one";
}

TEST_F(SlotHelperTest, RepeatedWarmUpHidesTheShowingBannerAndSendsNoNewRequestsForLoadedAds) {
  open_scene();
  Q::LoadAllAds();
  run(kLatency + 0.1);
  Q::ShowSmartBanner_2();
  EXPECT_EQ(banners_now(), std::vector<std::string>{"primary smart " + smart_id(2)});
  std::size_t before = ads::primary::sent_requests().size();
  Q::LoadAllAds();
  EXPECT_TRUE(banners_now().empty());
  EXPECT_EQ(ads::primary::sent_requests().size(), before);
}

TEST_F(SlotHelperTest, SlotsUseTheAndroidIdsOnTheIosBuildToo) {
  App::set_platform(App::Platform::IPhone);
  open_scene();
  Q::LoadRewardedVideo1();
  EXPECT_EQ(sent("rewarded"), std::vector<std::string>{MediationSettings::Android_rewardedAdUnitId1});
  EXPECT_NE(MediationSettings::Android_rewardedAdUnitId1, MediationSettings::IOS_rewardedAdUnitId1);
}

TEST_F(SlotHelperTest, WithNoAdapterEveryOperationDoesNothing) {
  SceneManager::register_scene(kAdScene, "bare", [](Scene&) {});
  engine_.load_scene_now(kAdScene);
  Q::LoadAllAds();
  Q::ShowRewardedVideoAd_1();
  EXPECT_FALSE(Q::Is_SmartBanner_1_Available());
  EXPECT_TRUE(ads::primary::sent_requests().empty());
}

}  // namespace
}  // namespace mf::ads_test
