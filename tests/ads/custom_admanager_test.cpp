// The ad manager: fallback order per format, the network guard, "removead", reloads, the
// banner strip 3 s after creation, and the game's hooks.
#include "game/hooks/ads_hooks.h"
#include "scenes/ad_hooks.h"
#include "tests/ads/ads_test_support.h"

namespace mf::ads_test {
namespace {

using Q = QuorvelAdsHelper;

// Exercises the ad manager from creation to the closing of its ads, with the game's hooks
// connected before any scene exists. Each test builds a scene, lets simulated time pass until the
// wanted requests have answered, calls the manager or a hook, and reads the outcome from the
// screen, the request list or the log. Fallback is covered by tables of slot states, run once per
// format. The steps depend on the clock: loads need 0.5 s, the strip comes 3 s after an online
// creation, and a full-screen ad stays for 6 s.
class CustomAdmanagerTest : public AdsWorld {
 protected:
  // No manager exists yet and none is passed, so the hooks have to find the current one at the
  // moment they are called.
  CustomAdmanagerTest() { scenes::connect_ad_hooks(); }

  // A manager created online, with every primary ad and the secondary placements loaded.
  CustomAdmanager& warm_manager() {
    CustomAdmanager& m = open_scene_with_manager();
    // Waits 1.2 s, enough for secondary initialisation (0.5 s) and the loads after it (another 0.5
    // s), and ends before the 3 s strip could disturb a banner check.
    run(2 * kLatency + 0.2);  // primary loads; secondary initialises, then loads
    return m;
  }
};

// The flags describe the state just before the show call; the row "third_only" leaves slots 1 and
// 2 empty and expects slot 3.
struct FullScreenCase {
  const char* name;
  bool loaded[3];  // primary slots 1..3
  int expect_slot;  // 0: the secondary placement
};

class FullScreenFallback : public CustomAdmanagerTest, public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(FullScreenFallback, InterstitialTriesSlotsInOrderThenTheSecondaryPlacement) {
  const auto& c = GetParam();
  CustomAdmanager& m = warm_manager();
  // The warm manager has filled every slot, so a row is set up by taking ads away. For "none" all
  // three go and the secondary placement remains.
  for (int k = 1; k <= 3; ++k)
    if (!c.loaded[k - 1]) plugin().destroyInterstitialAd(interstitial_id(k));
  m.ShowAvailable_ad();
  frames(2);
  EXPECT_EQ(full_screen_now(), c.expect_slot ? "primary interstitial " + interstitial_id(c.expect_slot)
                                             : "secondary interstitial Interstitial_Android");
  if (c.expect_slot) {
    // Checks the adapter's record of the shown unit against the slot, and only for primary ads, as
    // the record concerns primary units.
    EXPECT_EQ(plugin()._tempInterId, interstitial_id(c.expect_slot));
  }
}

TEST_P(FullScreenFallback, RewardedTriesSlotsInOrderThenTheSecondaryPlacement) {
  const auto& c = GetParam();
  CustomAdmanager& m = warm_manager();
  for (int k = 1; k <= 3; ++k)
    if (!c.loaded[k - 1]) plugin().destroyRewardedAd(rewarded_id(k));
  // Asked before showing, while the slots are still as the row set them. The answer ignores the
  // secondary placement, so "none" gives false even though an ad then appears.
  EXPECT_EQ(m.iS_Nevra_rewarded_Ad_Available(), c.expect_slot != 0);
  m.ShowAvailableRewardAds();
  frames(2);
  EXPECT_EQ(full_screen_now(), c.expect_slot ? "primary rewarded " + rewarded_id(c.expect_slot)
                                             : "secondary rewarded Rewarded_Android");
}

// The row "all" expects slot 1 and "second_and_third" slot 2: the lowest loaded slot wins.
INSTANTIATE_TEST_SUITE_P(Cases, FullScreenFallback,
                         ::testing::Values(FullScreenCase{"all", {true, true, true}, 1},
                                           FullScreenCase{"second_only", {false, true, false}, 2},
                                           FullScreenCase{"second_and_third", {false, true, true}, 2},
                                           FullScreenCase{"third_only", {false, false, true}, 3},
                                           FullScreenCase{"none", {false, false, false}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the flags mean requested in this run, not loaded; the manager's own requests are avoided so
// that the flags hold.
struct BannerCase {
  const char* name;
  bool requested[3];  // smart (or rectangle) slots 1..3 requested this run
  int expect_slot;    // 0: secondary banner (strip) / nothing (rectangle)
};

class BannerFallback : public CustomAdmanagerTest, public ::testing::WithParamInterface<BannerCase> {
 protected:
  // A manager created offline requests nothing; the test then requests only some slots.
  CustomAdmanager& manager_without_warm_up() {
    // Offline covers only the creation of the manager, which then sends no requests and schedules
    // no strip. Going online again afterwards does not make up for either.
    set_offline(true);
    CustomAdmanager& m = open_scene_with_manager();
    set_offline(false);
    m.Initialize_Ovlo_Ads();  // the secondary network is needed for its banner
    run(2 * kLatency + 0.2);
    return m;
  }
};

TEST_P(BannerFallback, StripTriesRequestedSmartSlotsThenTheSecondaryBanner) {
  const auto& c = GetParam();
  CustomAdmanager& m = manager_without_warm_up();
  // Plain function pointers in slot order let the loop below request exactly the slots of the row.
  void (*load[])() = {Q::LoadSmartBanner_1, Q::LoadSmartBanner_2, Q::LoadSmartBanner_3};
  for (int k = 0; k < 3; ++k)
    if (c.requested[k]) load[k]();
  // Called right after the requests, before any can answer, so that no requested strip is left
  // showing when the manager is asked to choose one.
  Q::Hide_allSmartBanner();
  run(kLatency + 0.1);
  m.Show_Available_SmartBanner();
  // Allows for one more network answer; without a strip timer from creation, nothing but the show
  // call can bring up a banner.
  run(kLatency + 0.1);
  EXPECT_EQ(banners_now(), std::vector<std::string>{c.expect_slot ? "primary smart " + smart_id(c.expect_slot)
                                                                   : "secondary banner Banner_Android"});
}

TEST_P(BannerFallback, RectangleTriesRequestedSlotsThenShowsNothing) {
  const auto& c = GetParam();
  CustomAdmanager& m = manager_without_warm_up();
  void (*load[])() = {Q::LoadRectBanner_1, Q::LoadRectBanner_2, Q::LoadRectBanner_3};
  for (int k = 0; k < 3; ++k)
    if (c.requested[k]) load[k]();
  Q::Hide_allRect_Banner();
  run(kLatency + 0.1);
  m.Show_Available_RectBanner();
  frames(2);
  std::vector<std::string> expected;
  // Slot 0 adds nothing, so the test then demands an empty screen, unlike the strip test, which
  // expects the secondary banner.
  if (c.expect_slot) expected.push_back("primary rectangle " + rect_id(c.expect_slot));
  EXPECT_EQ(banners_now(), expected);
}

// Each row drops the lowest requested slot of the row before it, moving the expected slot from 1
// to 2 to 3 and then to the fallback.
INSTANTIATE_TEST_SUITE_P(Cases, BannerFallback,
                         ::testing::Values(BannerCase{"first", {true, true, true}, 1},
                                           BannerCase{"second", {false, true, true}, 2},
                                           BannerCase{"third", {false, false, true}, 3},
                                           BannerCase{"none", {false, false, false}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomAdmanagerTest, StripShowsByItselfThreeSecondsAfterCreation) {
  open_scene_with_manager();
  // Checks both sides of the 3 s mark, at 2.9 s and at 3.1 s.
  run(2.9);
  EXPECT_TRUE(banners_now().empty());
  run(0.2);
  EXPECT_EQ(banners_now(), std::vector<std::string>{"primary smart " + smart_id(1)});
}

TEST_F(CustomAdmanagerTest, RectangleReplacesTheStripButLeavesTheSecondaryBanner) {
  CustomAdmanager& m = warm_manager();
  // The clock stands at 1.2 s, so the strip has to be shown explicitly.
  m.Show_Available_SmartBanner();
  m.Show_Ovlo_Top_Banner();
  run(kLatency + 0.1);
  m.Show_Available_RectBanner();
  // The strip is gone without a hide call, while the secondary banner stays and comes first in the
  // list because it was on screen earlier.
  EXPECT_EQ(banners_now(),
            (std::vector<std::string>{"secondary banner Banner_Android", "primary rectangle " + rect_id(1)}));
  m.Hide_All_Available_topBanners();
  EXPECT_EQ(banners_now(), std::vector<std::string>{"primary rectangle " + rect_id(1)});
}

struct RemoveAdCase {
  const char* name;
  // No value means the preference is never written, which covers a player without the entry.
  std::optional<int> removead;
  bool banners;
};

class RemoveAd : public CustomAdmanagerTest, public ::testing::WithParamInterface<RemoveAdCase> {};

TEST_P(RemoveAd, OnlyTheValueOneSuppressesBothBannerKinds) {
  const auto& c = GetParam();
  // Written before the manager is created, so it is in force for everything the manager does.
  if (c.removead) PlayerPrefs::set_int("removead", *c.removead);
  CustomAdmanager& m = warm_manager();
  m.Show_Available_SmartBanner();
  EXPECT_EQ(!banners_now().empty(), c.banners);
  // Removes the strip, so that the second check cannot be satisfied by a banner left over from the
  // first.
  m.Hide_All_Available_topBanners();
  m.Show_Available_RectBanner();
  EXPECT_EQ(!banners_now().empty(), c.banners);
  // Full-screen ads are not affected.
  m.ShowAvailable_ad();
  frames(2);
  EXPECT_EQ(full_screen_now(), "primary interstitial " + interstitial_id(1));
}

// Only the row with 1 expects no banners; 0, 2 and an absent entry behave alike.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveAd,
                         ::testing::Values(RemoveAdCase{"absent", std::nullopt, true}, RemoveAdCase{"one", 1, false},
                                           RemoveAdCase{"two", 2, true}, RemoveAdCase{"zero", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomAdmanagerTest, RemoveAdStillLetsHideHide) {
  CustomAdmanager& m = warm_manager();
  m.Show_Available_SmartBanner();
  // Without a visible strip the final check would pass without testing the hide call, so the test
  // stops here if there is none.
  ASSERT_FALSE(banners_now().empty());
  PlayerPrefs::set_int("removead", 1);
  m.Hide_All_Available_topBanners();
  EXPECT_TRUE(banners_now().empty());
}

TEST_F(CustomAdmanagerTest, OfflineEveryGuardedCallLogsOnceAndNothingStarts) {
  set_offline(true);
  CustomAdmanager& m = open_scene_with_manager();
  EXPECT_EQ(log_.count("Error. Check internet connection!"), 1) << "creation";
  // Four seconds go past the 3 s mark at which an online manager would show its strip.
  run(4);  // no banner was scheduled
  // Discards what creation logged, so that the count matches the number of calls made.
  log_.clear();
  std::function<void()> calls[] = {
      [&] { m.ShowAvailable_ad(); },          [&] { m.ShowAvailableRewardAds(); },
      [&] { EXPECT_FALSE(m.iS_Nevra_rewarded_Ad_Available()); },
      [&] { m.Show_Available_SmartBanner(); }, [&] { m.Show_Available_RectBanner(); },
      [&] { m.Hide_All_Available_topBanners(); }, [&] { m.Hide_All_Available_RectBanners(); },
      [&] { m.Load_All_Ovlo_Ads(); },          [&] { m.Show_Ovlo_Top_Banner(); },
      [&] { m.Hide_Ovlo_Top_Banner(); },       [&] { m.Show_Ovlo_Interstitial_Ad(); },
      [&] { m.Show_Ovlo_Rewarded_Ad(); },
  };
  int n = 0;
  for (auto& call : calls) {
    call();
    // The expected number rises by one with each call, so the failing entry of the table is named
    // by its position.
    EXPECT_EQ(log_.count("Error. Check internet connection!"), ++n) << "call " << n;
  }
  // Compares all logged lines, not just the connection message, so any other output from a guarded
  // call fails.
  EXPECT_EQ(log_.lines().size(), static_cast<std::size_t>(n));
  EXPECT_EQ(ads::secondary::initialize_calls(), 0);
  EXPECT_TRUE(ads::primary::sent_requests().empty());
  EXPECT_TRUE(ads::impressions().empty());
  // The network coming back does not make up for the missed start.
  set_offline(false);
  run(4);
  EXPECT_TRUE(banners_now().empty());
  EXPECT_EQ(ads::secondary::initialize_calls(), 0);
}

TEST_F(CustomAdmanagerTest, BannersAreRequestedOncePerRunAcrossSceneLoads) {
  open_scene_with_manager();
  // Past the 0.5 s latency, so the slots are loaded, not merely requested, when the second manager
  // starts.
  run(1);
  open_scene([](Scene& s) { s.create("CustomAdmanager").add<CustomAdmanager>(); }, kOtherScene);
  run(1);
  // Six is one request for each of the three strip and three rectangle slots, with none repeated
  // by the second scene.
  EXPECT_EQ(sent("banner").size(), 6u);
  EXPECT_EQ(sent("interstitial").size(), 3u) << "loaded slots are kept";
  EXPECT_EQ(ads::secondary::initialize_calls(), 2) << "once per manager";
}

TEST_F(CustomAdmanagerTest, ClosedAdsAreLoadedAgainAndShowStartReloadsTheSecondaryPlacement) {
  CustomAdmanager& m = warm_manager();
  m.ShowAvailable_ad();
  run(6.2);
  EXPECT_EQ(sent("interstitial").back(), interstitial_id(1));
  // The fourth request is the reload of slot 1 after its ad closed; the other slots were not used
  // and are not requested again.
  EXPECT_EQ(sent("interstitial").size(), 4u);
  run(kLatency + 0.1);
  EXPECT_TRUE(Q::is_Interstitial_ad_1_Available());

  m.Show_Ovlo_Rewarded_Ad();
  frames(2);
  ASSERT_EQ(full_screen_now(), "secondary rewarded Rewarded_Android");
  // The rewarded ad stays up for 6 s and only about 0.6 s have passed, which ties the reload to
  // the start of showing.
  run(kLatency + 0.1);
  EXPECT_TRUE(ads::secondary::is_loaded("Rewarded_Android")) << "reloaded as soon as it started showing";
}

TEST_F(CustomAdmanagerTest, IosBuildUsesTheIosSecondaryColumn) {
  // Set ahead of the scene, since the ids are chosen during the manager's creation.
  App::set_platform(App::Platform::IPhone);
  CustomAdmanager& m = open_scene_with_manager();
  EXPECT_EQ(m.Ovlo_gameId, "");
  EXPECT_EQ(m.Ovlo_Interstitial_ad_Id, "Interstitial_iOS");
  EXPECT_EQ(m.Ovlo_Rewarded_Ad_Id, "Rewarded_iOS");
  EXPECT_EQ(m.Ovlo_Top_banner_Id, "Banner_iOS");
  App::set_platform(App::Platform::Android);
  // The ids are chosen again on each initialisation, so a platform change takes effect on the
  // existing manager.
  m.Initialize_Ovlo_Ads();
  EXPECT_EQ(m.Ovlo_gameId, "0000000");
  EXPECT_EQ(m.Ovlo_Interstitial_ad_Id, "Interstitial_Android");
  EXPECT_TRUE(ads::secondary::test_mode());
}

TEST_F(CustomAdmanagerTest, TheGamesHooksReachTheNewestManager) {
  open_scene_with_manager();
  run(2 * kLatency + 0.2);
  // A primary interstitial is loaded as well, so seeing the secondary one shows that this hook
  // skips the fallback order.
  ads_hooks::call(ads_hooks::Show_Ovlo_Interstitial_Ad);  // the retry's call: secondary only
  frames(2);
  EXPECT_EQ(full_screen_now(), "secondary interstitial Interstitial_Android");
  run(6.2);
  // The hooks are not connected again; the manager of the new scene must be reached through the
  // connection made in the constructor.
  open_scene([](Scene& s) { s.create("CustomAdmanager").add<CustomAdmanager>(); }, kOtherScene);
  run(2 * kLatency + 0.2);
  ads_hooks::call(ads_hooks::ShowAvailableRewardAds);
  frames(2);
  EXPECT_EQ(full_screen_now(), "primary rewarded " + rewarded_id(1));
}

TEST_F(CustomAdmanagerTest, WithoutAManagerTheHooksShowNothing) {
  open_scene_with_manager();
  open_scene({}, kOtherScene);
  // The instance must read as empty once the manager's scene is replaced; the hook called next
  // then has no manager to use and must do nothing.
  EXPECT_FALSE(CustomAdmanager::instance);
  ads_hooks::call(ads_hooks::ShowAvailable_ad);
  frames(3);
  EXPECT_TRUE(ads::impressions().empty());
}

}  // namespace
}  // namespace mf::ads_test
