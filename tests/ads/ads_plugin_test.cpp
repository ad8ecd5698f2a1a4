// The primary adapter: one ad object per unit id, requests, reloads and the reward hook.
#include "platform/script.h"
#include "tests/ads/ads_test_support.h"

namespace mf::ads_test {
namespace {

using ads::primary::AdPosition;
using ads::primary::AdSize;

class AdsPluginTest : public AdsWorld {};

TEST_F(AdsPluginTest, StartOnlineInitialisesOnceAndEveryRequestIsNonPersonalised) {
  EXPECT_FALSE(MediationSettings::user_consent);  // before the adapter has initialised
  open_scene();
  frames(1);
  EXPECT_TRUE(MediationSettings::user_consent);
  EXPECT_TRUE(ads::primary::ios_app_pause_on_background());
  plugin().request_banner_ad(smart_id(1), AdSize::smart_banner(), AdPosition::Bottom);
  plugin().load_interstitial_ad(interstitial_id(1));
  plugin().load_rewarded_ad(rewarded_id(1));
  // A second scene with its own adapter copy: the copy goes, nothing initialises again.
  open_scene({}, kOtherScene);
  frames(2);
  // Two scenes with an adapter each, yet one initialisation and one adapter remain, and the three
  // requests are those made above.
  EXPECT_EQ(ads::primary::initialize_calls(), 1);
  EXPECT_EQ(find_objects_of_type<AdsPlugin>(true).size(), 1u);
  ASSERT_EQ(ads::primary::sent_requests().size(), 3u);
  for (auto& r : ads::primary::sent_requests()) {
    EXPECT_EQ(r.request.keywords(), std::vector<std::string>{"game"});
    EXPECT_EQ(r.request.extra("npa"), "1") << r.kind;
  }
  // `initialized` is checked only once the sandbox latency has passed, with 0.1 seconds to spare.
  run(kLatency + 0.1);
  EXPECT_TRUE(ads::primary::initialized());
}

TEST_F(AdsPluginTest, OfflineStartLogsOnceAndInitialisesNothing) {
  set_offline(true);
  open_scene();
  // Two seconds leave room for a repeat, so the count of 1 below shows that the message doesn't
  // come back in that time.
  run(2);
  EXPECT_EQ(log_.count("Error. Check internet connection!"), 1);
  EXPECT_EQ(ads::primary::initialize_calls(), 0);
  EXPECT_FALSE(MediationSettings::user_consent);
}

TEST_F(AdsPluginTest, RequestWithoutConsentCarriesNpaZero) {
  open_scene();
  // The flag goes straight into later requests: false gives "0", true gives "1", and the latest
  // call counts.
  plugin().initialize_plugin(false);
  EXPECT_EQ(plugin().create_ad_request().extra("npa"), "0");
  plugin().initialize_plugin(true);
  EXPECT_EQ(plugin().create_ad_request().extra("npa"), "1");
}

TEST_F(AdsPluginTest, BannerIsRequestedOnceAndAvailableBeforeAnyAdArrives) {
  set_offline(true);  // no initialisation noise; the adapter itself does not check
  ads::SandboxSettings never = test_sandbox();
  // No load can be filled, so the checks below can only see the banner object and not an ad.
  never.fill_rate = 0;
  ads::set_sandbox_settings(never);
  open_scene();
  EXPECT_FALSE(plugin().is_banner_ad_available(smart_id(1)));
  plugin().request_banner_ad(smart_id(1), AdSize::smart_banner(), AdPosition::Bottom);
  EXPECT_TRUE(plugin().is_banner_ad_available(smart_id(1)));
  run(kLatency + 0.1);  // the load failed
  // The unit already has its banner object, so this second request sends nothing even though the
  // load failed.
  plugin().request_banner_ad(smart_id(1), AdSize::smart_banner(), AdPosition::Bottom);
  EXPECT_EQ(sent("banner").size(), 1u);
  EXPECT_TRUE(plugin().is_banner_ad_available(smart_id(1)));
  // Show and hide of a unit never requested do nothing.
  plugin().show_banner_ad(smart_id(2));
  plugin().hide_banner_ad(smart_id(2));
  EXPECT_TRUE(banners_now().empty());
}

TEST_F(AdsPluginTest, LoadKeepsALoadedInterstitialAndRestartsAPendingOne) {
  open_scene();
  plugin().load_interstitial_ad(interstitial_id(1));
  run(kLatency + 0.1);
  ASSERT_TRUE(plugin().is_interstitial_available(interstitial_id(1)));
  plugin().load_interstitial_ad(interstitial_id(1));
  EXPECT_EQ(sent("interstitial").size(), 1u);
  EXPECT_TRUE(plugin().is_interstitial_available(interstitial_id(1)));

  // In units of the latency L, the loads go out at 0 and 0.5 L. The check at L + 0.05 falls after
  // the first answer was due and before the second, due at 1.5 L, which needs L above 0.1; the
  // last check comes at 1.5 L + 0.1.
  plugin().load_interstitial_ad(interstitial_id(2));
  run(kLatency / 2);
  plugin().load_interstitial_ad(interstitial_id(2));  // still loading: thrown away, loaded anew
  EXPECT_EQ(sent("interstitial").size(), 3u);
  run(kLatency / 2 + 0.05);
  EXPECT_FALSE(plugin().is_interstitial_available(interstitial_id(2)));  // the first answer was dropped
  run(kLatency / 2 + 0.05);
  EXPECT_TRUE(plugin().is_interstitial_available(interstitial_id(2)));
}

TEST_F(AdsPluginTest, ShowingAnUnloadedInterstitialLeavesTheLastIdAndClosingReloadsThatUnit) {
  open_scene();
  plugin().load_interstitial_ad(interstitial_id(2));
  run(kLatency + 0.1);
  plugin().show_interstitial_ad(interstitial_id(1));  // never loaded
  EXPECT_EQ(plugin().temp_inter_id, "");
  plugin().show_interstitial_ad(interstitial_id(2));
  EXPECT_EQ(plugin().temp_inter_id, interstitial_id(2));
  frames(2);
  EXPECT_EQ(full_screen_now(), "primary interstitial " + interstitial_id(2));
  EXPECT_FALSE(plugin().is_interstitial_available(interstitial_id(2)));  // used up while it shows
  run(6.1);  // headless: it closes itself
  EXPECT_EQ(full_screen_now(), "none");
  frames(2);
  // The first entry is the load at the top and the second the reload after the close; the refused
  // show of unit 1 sent nothing.
  EXPECT_EQ(sent("interstitial"), (std::vector<std::string>{interstitial_id(2), interstitial_id(2)}));
  run(kLatency + 0.1);
  EXPECT_TRUE(plugin().is_interstitial_available(interstitial_id(2)));
}

struct RewardCase {
  const char* name;
  bool hook_set;
  // The cases use 2 and 5.5 seconds, one on each side of the moment the reward is earned.
  double close_after;  // seconds on screen before the player closes it
  int hook_calls;
};

class RewardHook : public AdsPluginTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardHook, IsCalledOnlyWhenTheRewardWasEarnedBeforeTheClose) {
  const RewardCase& c = GetParam();
  ads::SandboxSettings s = test_sandbox();
  // Longer than the longest case, so the close comes from the script's click and at the chosen
  // time.
  s.auto_close_seconds = 100;  // the test closes it
  ads::set_sandbox_settings(s);
  open_scene();
  int calls = 0;
  if (c.hook_set) plugin().on_complete_rewarded_video = [&] { ++calls; };
  plugin().load_rewarded_ad(rewarded_id(1));
  run(kLatency + 0.1);
  plugin().show_rewarded_video(rewarded_id(1));
  frames(2);
  ASSERT_EQ(full_screen_now(), "primary rewarded " + rewarded_id(1));
  run(c.close_after);
  std::vector<std::string> errors;
  // Collects script errors, so a click that fails shows up as such rather than as a wrong hook
  // count.
  ScriptRunner script(engine_, [&](const Json& line) {
    if (line.contains("error")) errors.push_back(line["error"]);
  });
  script.run_line("click ad_close", 1);  // the player's tap on the overlay's close button
  // The message is built only on failure, so `front` isn't called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  frames(3);
  EXPECT_EQ(full_screen_now(), "none");
  EXPECT_EQ(calls, c.hook_calls);
  // Cleared again after the close, so an earned reward can't count for the next video.
  EXPECT_FALSE(plugin().is_rewarded_complete);
  EXPECT_EQ(sent("rewarded").size(), 2u) << "the unit is loaded again in every case";
  EXPECT_EQ(sent("rewarded").back(), rewarded_id(1));
}

// The last case earns the reward with no hook set, so the close has to cope with an empty
// callback.
INSTANTIATE_TEST_SUITE_P(Cases, RewardHook,
                         ::testing::Values(RewardCase{"closed_early", true, 2.0, 0},
                                           RewardCase{"earned", true, 5.5, 1},
                                           RewardCase{"earned_no_hook", false, 5.5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsPluginTest, DestroyedRewardedAdIsForgottenAndAShowingOneStaysOnScreen) {
  open_scene();
  plugin().load_rewarded_ad(rewarded_id(1));
  run(kLatency + 0.1);
  plugin().show_rewarded_video(rewarded_id(1));
  frames(2);
  // The adapter swaps in a new object for the unit while the old one stays on screen. This is the
  // second request, and the 6.1 seconds below outlast both the video and the new load.
  plugin().load_rewarded_ad(rewarded_id(1));  // a new scene's warm-up while it shows
  EXPECT_EQ(full_screen_now(), "primary rewarded " + rewarded_id(1));
  run(6.1);
  EXPECT_EQ(full_screen_now(), "none");
  frames(2);
  EXPECT_EQ(sent("rewarded").size(), 2u);  // the replaced object's close reloads nothing more
  EXPECT_TRUE(plugin().is_rewarded_ad_available(rewarded_id(1)));
}

}  // namespace
}  // namespace mf::ads_test
