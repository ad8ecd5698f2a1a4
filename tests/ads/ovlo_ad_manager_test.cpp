// The stand-alone secondary network manager and its log lines.
#include "ads/ovlo_ad_manager.h"
#include "tests/ads/ads_test_support.h"

namespace mf::ads_test {
namespace {

// Opens a scene holding the manager, moves time forward with run() or frames(), and compares the
// log lines and the two availability flags with what is expected. Most tests first pass the
// three-second wait and the ad latency so both placements are loaded, then clear the log and act.
// The platform and the sandbox settings have to be set before the scene opens, as OvloInit does,
// because creating the manager already logs the game id.
class OvloAdManagerTest : public AdsWorld {
 protected:
  // The component is fetched back by object name from the active scene, so the name given to
  // create() and the one given to find() must stay the same.
  OvloAdManager& open_ovlo_scene() {
    open_scene([](Scene& s) { s.create("Ovlo_adManager").add<OvloAdManager>(); });
    return *SceneManager::active().find("Ovlo_adManager")->get<OvloAdManager>();
  }
  // The manager's own lines, without the adapter's.
  std::vector<std::string> lines() const { return log_.lines(); }
};

TEST_F(OvloAdManagerTest, CreationInitialisesThenLoadsEverythingThreeSecondsLaterWithItsLogLines) {
  OvloAdManager& m = open_ovlo_scene();
  EXPECT_EQ(lines(), std::vector<std::string>{"game_Id: 0000000"});
  // Three seconds until the loads start, kLatency until they are answered, and 0.1 so the result
  // does not hang on the exact frame.
  run(3.0 + kLatency + 0.1);
  // Both load lines come before either loaded line: the second request does not wait for the first
  // to be answered.
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "game_Id: 0000000",
                         "Ovlo Ads initialization complete.",
                         "Load_Ovlo_Interstitial_Ad: Interstitial_Android",
                         "Load_Ovlo_Rewarded_Ad: Rewarded_Android",
                         "Ovlo InterStitial_Loaded",
                         "Ovlo rewarded_Loaded",
                     }));
  EXPECT_TRUE(m.is_interstitial_available);
  EXPECT_TRUE(m.is_rewarded_available);
  EXPECT_TRUE(ads::secondary::test_mode());
}

TEST_F(OvloAdManagerTest, ShowingReloadsThePlacementAndClearsOnlyItsFlag) {
  OvloAdManager& m = open_ovlo_scene();
  run(3.0 + kLatency + 0.1);
  log_.clear();
  m.show_ovlo_interstitial_ad();
  // Two frames are enough for the show to start and the reload to be requested, but not for its
  // answer, so the flag is still false below.
  frames(2);
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "Show_Ovlo_Interstitial_Ad: Interstitial_Android",
                         "Ovlo interstitial Ads showing",
                         "Load_Ovlo_Interstitial_Ad: Interstitial_Android",
                     }));
  EXPECT_FALSE(m.is_interstitial_available);
  EXPECT_TRUE(m.is_rewarded_available);
  run(kLatency + 0.1);
  // The log was cleared after the first load, so this one line can only come from the reload.
  EXPECT_EQ(log_.count("Ovlo InterStitial_Loaded"), 1) << "a second load logs its line again";
  EXPECT_TRUE(m.is_interstitial_available);
}

TEST_F(OvloAdManagerTest, RewardedShowHasNoShowLineButLogsItsStart) {
  OvloAdManager& m = open_ovlo_scene();
  run(3.0 + kLatency + 0.1);
  log_.clear();
  m.show_ovlo_rewarded_ad();
  frames(2);
  EXPECT_EQ(lines(), (std::vector<std::string>{"Ovlo rewarded Ads showing", "Load_Ovlo_Rewarded_Ad: Rewarded_Android"}));
  EXPECT_FALSE(m.is_rewarded_available);
  EXPECT_TRUE(m.is_interstitial_available);
}

TEST_F(OvloAdManagerTest, UnknownPlacementsChangeNothing) {
  OvloAdManager& m = open_ovlo_scene();
  run(3.0 + kLatency + 0.1);
  log_.clear();
  m.OnOvloAdsShowStart("Somewhere_Else");
  m.OnOvloAdsAdLoaded("Somewhere_Else");
  m.is_ovlo_interstitial_ad("Somewhere_Else");
  EXPECT_TRUE(lines().empty());
  EXPECT_TRUE(m.is_interstitial_available && m.is_rewarded_available);
  // The same call with a known placement does log, which shows that the silence above came from
  // the placement name.
  m.is_ovlo_interstitial_ad("Interstitial_Android");
  EXPECT_EQ(lines(), std::vector<std::string>{"Ovlo InterStitial_Loaded"});
}

struct InitCase {
  const char* name;
  App::Platform platform;
  ads::InitOutcome outcome;
  std::vector<std::string> expected;
};

class OvloInit : public OvloAdManagerTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(OvloInit, LogsTheGameIdAndTheOutcome) {
  const auto& c = GetParam();
  App::set_platform(c.platform);
  auto s = test_sandbox();
  // Only the secondary network's outcome differs from the usual test sandbox.
  s.secondary_init = c.outcome;
  ads::set_sandbox_settings(s);
  open_ovlo_scene();
  // This wait ends before the three-second load delay, so the expected lists hold no load lines.
  run(kLatency + 0.1);
  EXPECT_EQ(lines(), c.expected);
}

// The iOS row asks the sandbox for Complete and still expects a failure line: the check of the
// game id wins over the requested outcome.
INSTANTIATE_TEST_SUITE_P(
    Cases, OvloInit,
    ::testing::Values(
        InitCase{"android", App::Platform::Android, ads::InitOutcome::Complete,
                 {"game_Id: 0000000", "Ovlo Ads initialization complete."}},
        InitCase{"desktop_blocked", App::Platform::Desktop, ads::InitOutcome::AdBlocked,
                 {"game_Id: 0000000", "Ovlo Ads Initialization Failed: AD_BLOCKED - An ad blocker was detected."}},
        InitCase{"ios_empty_id", App::Platform::IPhone, ads::InitOutcome::Complete,
                 {"game_Id: ", "Ovlo Ads Initialization Failed: INVALID_GAME_ID - Game id '' is not a seven-digit id."}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::ads_test
