// The ad manager: fallback order per format, the network guard, "removead", reloads, the
// banner strip 3 s after creation, and the game's hooks.
#include "game/hooks/ads_hooks.h"
#include "scenes/ad_hooks.h"
#include "tests/ads/ads_test_support.h"

namespace mf::ads_test {
namespace {

using Q = QuorvelAdsHelper;

// Runs the ad manager against the sandbox networks and judges it by what is on screen, what was
// requested and what was logged. Most tests start from a warm manager, whose creation has already
// requested the ads, then remove slots or change a setting and call one show or hide method. The
// banner fallback tests instead create the manager offline, so that they decide which slots were
// requested. Simulated time matters throughout: an answer takes 0.5 s, a full-screen ad closes
// after 6 s, and an online manager shows its strip at 3 s.
class CustomAdmanagerTest : public AdsWorld {
 protected:
  // A manager whose scene connects the game's ad calls to it, as the game scene does.
  CustomAdManager& open_connected(int index = kAdScene) {
    // Connects during scene building, on the manager just created, so the game's calls have a
    // target before the first frame.
    return open_scene_with_manager(index, [this](CustomAdManager& m) { scenes::connect_ad_hooks(game_calls, m); });
  }

  // Belongs to the fixture rather than to a scene, so the same hooks stay usable after another
  // scene is opened.
  AdHooks game_calls;

  // A manager created online, with every primary ad and the secondary placements loaded.
  CustomAdManager& warm_manager() {
    CustomAdManager& m = open_connected();
    // 2 * 0.5 + 0.2 = 1.2 s: two answers in sequence plus a margin, and still short of the 3 s at
    // which the strip appears by itself.
    run(2 * kLatency + 0.2);  // primary loads; secondary initialises, then loads
    return m;
  }
};

// One row serves both the interstitial and the rewarded test, so the two formats are held to the
// same order.
struct FullScreenCase {
  const char* name;
  bool loaded[3];  // primary slots 1..3
  int expect_slot;  // 0: the secondary placement
};

class FullScreenFallback : public CustomAdmanagerTest, public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(FullScreenFallback, InterstitialTriesSlotsInOrderThenTheSecondaryPlacement) {
  const auto& c = GetParam();
  CustomAdManager& m = warm_manager();
  // Starts from three loaded slots and destroys the ones the row marks false. Slots count from 1
  // and the array from 0, so "second_only" destroys slots 1 and 3.
  for (int k = 1; k <= 3; ++k)
    if (!c.loaded[k - 1]) plugin().destroy_interstitial_ad(interstitial_id(k));
  m.show_available_ad();
  frames(2);
  EXPECT_EQ(full_screen_now(), c.expect_slot ? "primary interstitial " + interstitial_id(c.expect_slot)
                                             : "secondary interstitial Interstitial_Android");
  if (c.expect_slot) {
    // The adapter remembers the primary unit it showed; a secondary ad has no such unit, so the
    // check is limited to primary rows.
    EXPECT_EQ(plugin().temp_inter_id, interstitial_id(c.expect_slot));
  }
}

TEST_P(FullScreenFallback, RewardedTriesSlotsInOrderThenTheSecondaryPlacement) {
  const auto& c = GetParam();
  CustomAdManager& m = warm_manager();
  for (int k = 1; k <= 3; ++k)
    if (!c.loaded[k - 1]) plugin().destroy_rewarded_ad(rewarded_id(k));
  // Availability counts the primary slots alone: in the "none" row it is false, although the next
  // call still shows the secondary placement.
  EXPECT_EQ(m.is_nevra_rewarded_ad_available(), c.expect_slot != 0);
  m.show_available_reward_ads();
  frames(2);
  EXPECT_EQ(full_screen_now(), c.expect_slot ? "primary rewarded " + rewarded_id(c.expect_slot)
                                             : "secondary rewarded Rewarded_Android");
}

// "second_and_third" shows that the order decides, since slot 3 is loaded as well but slot 2 must
// win.
INSTANTIATE_TEST_SUITE_P(Cases, FullScreenFallback,
                         ::testing::Values(FullScreenCase{"all", {true, true, true}, 1},
                                           FullScreenCase{"second_only", {false, true, false}, 2},
                                           FullScreenCase{"second_and_third", {false, true, true}, 2},
                                           FullScreenCase{"third_only", {false, false, true}, 3},
                                           FullScreenCase{"none", {false, false, false}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BannerCase {
  const char* name;
  bool requested[3];  // smart (or rectangle) slots 1..3 requested this run
  int expect_slot;    // 0: secondary banner (strip) / nothing (rectangle)
};

class BannerFallback : public CustomAdmanagerTest, public ::testing::WithParamInterface<BannerCase> {
 protected:
  // A manager created offline requests nothing; the test then requests only some slots.
  CustomAdManager& manager_without_warm_up() {
    // Being offline during creation skips the manager's requests and its strip timer. The network
    // must be back before the secondary initialisation, which is itself a guarded call.
    set_offline(true);
    CustomAdManager& m = open_scene_with_manager();
    set_offline(false);
    m.initialize_ovlo_ads();  // the secondary network is needed for its banner
    run(2 * kLatency + 0.2);
    return m;
  }
};

TEST_P(BannerFallback, StripTriesRequestedSmartSlotsThenTheSecondaryBanner) {
  const auto& c = GetParam();
  CustomAdManager& m = manager_without_warm_up();
  // Loaders are indexed by slot, so the row's flags pick which ones run; "second" calls the
  // loaders of slots 2 and 3.
  void (*load[])() = {Q::load_smart_banner_1, Q::load_smart_banner_2, Q::load_smart_banner_3};
  for (int k = 0; k < 3; ++k)
    if (c.requested[k]) load[k]();
  // Hides whatever was just requested before the answers arrive, so a strip seen later comes from
  // the show call under test.
  Q::hide_all_smart_banner();
  run(kLatency + 0.1);
  m.show_available_smart_banner();
  run(kLatency + 0.1);
  EXPECT_EQ(banners_now(), std::vector<std::string>{c.expect_slot ? "primary smart " + smart_id(c.expect_slot)
                                                                   : "secondary banner Banner_Android"});
}

TEST_P(BannerFallback, RectangleTriesRequestedSlotsThenShowsNothing) {
  const auto& c = GetParam();
  CustomAdManager& m = manager_without_warm_up();
  void (*load[])() = {Q::load_rect_banner_1, Q::load_rect_banner_2, Q::load_rect_banner_3};
  for (int k = 0; k < 3; ++k)
    if (c.requested[k]) load[k]();
  Q::hide_all_rect_banner();
  run(kLatency + 0.1);
  m.show_available_rect_banner();
  frames(2);
  std::vector<std::string> expected;
  // With no slot requested the expected list stays empty, because the rectangle has no secondary
  // fallback.
  if (c.expect_slot) expected.push_back("primary rectangle " + rect_id(c.expect_slot));
  EXPECT_EQ(banners_now(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerFallback,
                         ::testing::Values(BannerCase{"first", {true, true, true}, 1},
                                           BannerCase{"second", {false, true, true}, 2},
                                           BannerCase{"third", {false, false, true}, 3},
                                           BannerCase{"none", {false, false, false}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomAdmanagerTest, StripShowsByItselfThreeSecondsAfterCreation) {
  open_scene_with_manager();
  // 2.9 s and then 3.1 s bracket the 3 s delay, so a strip that comes early fails as surely as one
  // that comes late.
  run(2.9);
  EXPECT_TRUE(banners_now().empty());
  run(0.2);
  EXPECT_EQ(banners_now(), std::vector<std::string>{"primary smart " + smart_id(1)});
}

TEST_F(CustomAdmanagerTest, RectangleReplacesTheStripButLeavesTheSecondaryBanner) {
  CustomAdManager& m = warm_manager();
  m.show_available_smart_banner();
  m.show_ovlo_top_banner();
  run(kLatency + 0.1);
  m.show_available_rect_banner();
  // The comparison depends on order: the secondary banner was already showing when the rectangle
  // came, so it is listed first.
  EXPECT_EQ(banners_now(),
            (std::vector<std::string>{"secondary banner Banner_Android", "primary rectangle " + rect_id(1)}));
  // Hiding the top banners takes the secondary banner away too but must leave the rectangle, which
  // has its own hide call.
  m.hide_all_available_top_banners();
  EXPECT_EQ(banners_now(), std::vector<std::string>{"primary rectangle " + rect_id(1)});
}

struct RemoveAdCase {
  const char* name;
  // An empty optional leaves the preference unset, which is a different case from storing 0.
  std::optional<int> removead;
  bool banners;
};

class RemoveAd : public CustomAdmanagerTest, public ::testing::WithParamInterface<RemoveAdCase> {};

TEST_P(RemoveAd, OnlyTheValueOneSuppressesBothBannerKinds) {
  const auto& c = GetParam();
  if (c.removead) PlayerPrefs::set_int("removead", *c.removead);
  CustomAdManager& m = warm_manager();
  m.show_available_smart_banner();
  EXPECT_EQ(!banners_now().empty(), c.banners);
  // Clears the strip first, so the next check speaks for the rectangle alone.
  m.hide_all_available_top_banners();
  m.show_available_rect_banner();
  EXPECT_EQ(!banners_now().empty(), c.banners);
  // Full-screen ads are not affected.
  m.show_available_ad();
  frames(2);
  EXPECT_EQ(full_screen_now(), "primary interstitial " + interstitial_id(1));
}

// The rows for 0 and 2 pin the rule to equality with 1; a test for "not zero" would fail on 2.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveAd,
                         ::testing::Values(RemoveAdCase{"absent", std::nullopt, true}, RemoveAdCase{"one", 1, false},
                                           RemoveAdCase{"two", 2, true}, RemoveAdCase{"zero", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomAdmanagerTest, RemoveAdStillLetsHideHide) {
  CustomAdManager& m = warm_manager();
  m.show_available_smart_banner();
  ASSERT_FALSE(banners_now().empty());
  // Set only after the strip is visible: the preference blocks showing, and must not block the
  // hide that follows.
  PlayerPrefs::set_int("removead", 1);
  m.hide_all_available_top_banners();
  EXPECT_TRUE(banners_now().empty());
}

TEST_F(CustomAdmanagerTest, OfflineEveryGuardedCallLogsOnceAndNothingStarts) {
  set_offline(true);
  CustomAdManager& m = open_scene_with_manager();
  EXPECT_EQ(log_.count("Error. Check internet connection!"), 1) << "creation";
  run(4);  // no banner was scheduled
  // Drops the message from creation, so the running count below starts at zero.
  log_.clear();
  std::function<void()> calls[] = {
      [&] { m.show_available_ad(); },          [&] { m.show_available_reward_ads(); },
      [&] { EXPECT_FALSE(m.is_nevra_rewarded_ad_available()); },
      [&] { m.show_available_smart_banner(); }, [&] { m.show_available_rect_banner(); },
      [&] { m.hide_all_available_top_banners(); }, [&] { m.hide_all_available_rect_banners(); },
      [&] { m.load_all_ovlo_ads(); },          [&] { m.show_ovlo_top_banner(); },
      [&] { m.hide_ovlo_top_banner(); },       [&] { m.show_ovlo_interstitial_ad(); },
      [&] { m.show_ovlo_rewarded_ad(); },
  };
  int n = 0;
  for (auto& call : calls) {
    call();
    // The count is cumulative, so the third call expects 3. A call that logs twice, or not at all,
    // fails at its own number.
    EXPECT_EQ(log_.count("Error. Check internet connection!"), ++n) << "call " << n;
  }
  // Equal totals mean that the calls logged nothing besides the connection message.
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
  // One second lets the first manager's loads finish, so the second manager finds the interstitial
  // slots already filled.
  run(1);
  open_scene([](Scene& s) { s.create("CustomAdmanager").add<CustomAdManager>(); }, kOtherScene);
  run(1);
  // Three smart and three rectangle slots make six; the second manager must add none.
  EXPECT_EQ(sent("banner").size(), 6u);
  EXPECT_EQ(sent("interstitial").size(), 3u) << "loaded slots are kept";
  EXPECT_EQ(ads::secondary::initialize_calls(), 2) << "once per manager";
}

TEST_F(CustomAdmanagerTest, ClosedAdsAreLoadedAgainAndShowStartReloadsTheSecondaryPlacement) {
  CustomAdManager& m = warm_manager();
  m.show_available_ad();
  run(6.2);
  EXPECT_EQ(sent("interstitial").back(), interstitial_id(1));
  // Three requests from creation plus the one that followed the close at 6 s.
  EXPECT_EQ(sent("interstitial").size(), 4u);
  run(kLatency + 0.1);
  EXPECT_TRUE(Q::is_interstitial_ad_1_available());

  m.show_ovlo_rewarded_ad();
  frames(2);
  ASSERT_EQ(full_screen_now(), "secondary rewarded Rewarded_Android");
  // Only about 0.6 s into a 6 s ad, so the reload cannot have been caused by its closing.
  run(kLatency + 0.1);
  EXPECT_TRUE(ads::secondary::is_loaded("Rewarded_Android")) << "reloaded as soon as it started showing";
}

TEST_F(CustomAdmanagerTest, IosBuildUsesTheIosSecondaryColumn) {
  // Must come before the scene opens, because the manager picks its ids for the platform when it
  // is created.
  App::set_platform(App::Platform::IPhone);
  CustomAdManager& m = open_scene_with_manager();
  EXPECT_EQ(m.ovlo_game_id, "");
  EXPECT_EQ(m.ovlo_interstitial_ad_id, "Interstitial_iOS");
  EXPECT_EQ(m.ovlo_rewarded_ad_id, "Rewarded_iOS");
  EXPECT_EQ(m.ovlo_top_banner_id, "Banner_iOS");
  App::set_platform(App::Platform::Android);
  // Initialising again picks the ids afresh, so the same manager moves to the Android column.
  m.initialize_ovlo_ads();
  EXPECT_EQ(m.ovlo_game_id, "0000000");
  EXPECT_EQ(m.ovlo_interstitial_ad_id, "Interstitial_Android");
  EXPECT_TRUE(ads::secondary::test_mode());
}

TEST_F(CustomAdmanagerTest, TheGamesHooksReachTheNewestManager) {
  open_connected();
  run(2 * kLatency + 0.2);
  AdHooks::call(game_calls.show_secondary_interstitial);  // the retry's call: secondary only
  frames(2);
  EXPECT_EQ(full_screen_now(), "secondary interstitial Interstitial_Android");
  // Lets the interstitial close before the scene changes, so the later check sees only the ad from
  // the second manager.
  run(6.2);
  open_connected(kOtherScene);
  run(2 * kLatency + 0.2);
  AdHooks::call(game_calls.show_reward_ad);
  frames(2);
  EXPECT_EQ(full_screen_now(), "primary rewarded " + rewarded_id(1));
}

TEST_F(CustomAdmanagerTest, WithoutAManagerTheHooksShowNothing) {
  open_connected();
  // Replaces the scene with one that has the adapter but no manager, while the hooks were
  // connected to the manager of the old scene.
  open_scene({}, kOtherScene);
  AdHooks::call(game_calls.show_interstitial);
  frames(3);
  EXPECT_TRUE(ads::impressions().empty());
}

}  // namespace
}  // namespace mf::ads_test
