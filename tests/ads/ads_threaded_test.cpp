// The sandbox networks answer on their own worker threads; every event and listener call must
// still run on the main thread, inside a frame. The handlers below touch plain, unguarded game
// state on purpose: called from a worker, the thread checks fail and ThreadSanitizer reports
// the race.
#include <thread>

#include "platform/main_queue.h"

#include "tests/ads/ads_test_support.h"

namespace mf::ads_test {
namespace {

using namespace ads;

// Checks that answers from the sandbox networks reach handlers on the main thread, in a fixed
// order, and are dropped once their receiver or their run is gone. Handlers and the recording
// listener pass a short name to the fixture, which appends it to one list and, when the thread
// differs, to a second. The tests start requests, step the engine past the latency and compare the
// complete list, so a missing, extra or reordered callback fails too.
class AdsThreaded : public AdsWorld {
 protected:
  void seen(const char* what) {
    events.push_back(what);  // unguarded on purpose
    if (std::this_thread::get_id() != main_thread) off_main.push_back(what);
  }
  // Taken while the fixture is constructed, which gtest does on the thread that also runs the test
  // body and steps the engine.
  std::thread::id main_thread = std::this_thread::get_id();
  std::vector<std::string> events, off_main;
};

// Being a component, the listener dies with its game object, which the destruction test depends
// on.
class RecordingListener : public Component,
                          public secondary::InitializationListener,
                          public secondary::LoadListener,
                          public secondary::ShowListener {
 public:
  // Must be set before any callback arrives, since calling an empty std::function throws; the
  // tests set it while the scene is built.
  std::function<void(const char*)> record;
  void OnInitializationComplete() override { record("init"); }
  void OnInitializationFailed(secondary::InitializationError, const std::string&) override { record("init_failed"); }
  void OnOvloAdsAdLoaded(const std::string&) override { record("loaded"); }
  void OnOvloAdsFailedToLoad(const std::string&, secondary::LoadError, const std::string&) override {
    record("load_failed");
  }
  void OnOvloAdsShowFailure(const std::string&, secondary::ShowError, const std::string&) override {
    record("show_failed");
  }
  void OnOvloAdsShowStart(const std::string&) override { record("show_start"); }
  void OnOvloAdsShowClick(const std::string&) override { record("click"); }
  void OnOvloAdsShowComplete(const std::string&, secondary::ShowCompletionState) override { record("complete"); }
};

TEST_F(AdsThreaded, PrimaryEventsArriveOnTheMainThreadOnly) {
  open_scene();
  auto rewarded = primary::RewardedAd::create(rewarded_id(1));
  auto interstitial = primary::InterstitialAd::create(interstitial_id(1));
  auto banner = primary::BannerView::create(smart_id(1), primary::AdSize::smart_banner(), primary::AdPosition::Bottom);
  rewarded->on_ad_loaded.connect([&] { seen("rewarded_loaded"); });
  rewarded->on_ad_opening.connect([&] { seen("rewarded_opening"); });
  rewarded->on_user_earned_reward.connect([&](const primary::Reward&) { seen("earned"); });
  rewarded->on_ad_closed.connect([&] { seen("rewarded_closed"); });
  interstitial->on_ad_failed_to_show.connect([&](const primary::AdError&) { seen("failed_to_show"); });
  banner->on_ad_loaded.connect([&] { seen("banner_loaded"); });
  primary::initialize([&](const primary::InitStatus&) { seen("initialised"); });
  auto request = AdsPlugin::instance()->create_ad_request();
  rewarded->load_ad(request);
  banner->load_ad(request);
  interstitial->show();  // not loaded: fails to show
  // 0.6 s outlasts the 0.5 s latency, so initialisation and both loads have answered before the
  // rewarded ad is shown.
  run(kLatency + 0.1);
  rewarded->show();
  // The reward is due 5 s after showing and the close at 6 s, so 6.2 s covers both.
  run(6.2);
  frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"failed_to_show", "initialised", "rewarded_loaded", "banner_loaded",
                                              "rewarded_opening", "earned", "rewarded_closed"}));
  // gtest evaluates the streamed message only on failure, so front() is never called on an empty
  // list.
  EXPECT_TRUE(off_main.empty()) << off_main.front();
}

TEST_F(AdsThreaded, SecondaryListenersArriveOnTheMainThreadOnly) {
  open_scene([this](Scene& s) { s.create("listener").add<RecordingListener>().record = [this](const char* w) { seen(w); }; });
  auto* l = SceneManager::active().find("listener")->get<RecordingListener>();
  secondary::load("Interstitial_Android", l);  // before initialisation: fails
  secondary::initialize("0000000", true, l);
  run(kLatency + 0.1);
  secondary::load("Interstitial_Android", l);
  run(kLatency + 0.1);
  secondary::show("Interstitial_Android", l);
  run(6.2);
  frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"load_failed", "init", "loaded", "show_start", "complete"}));
  EXPECT_TRUE(off_main.empty()) << off_main.front();
}

TEST_F(AdsThreaded, AListenerDestroyedBeforeItsAnswerIsNotCalled) {
  open_scene([this](Scene& s) { s.create("listener").add<RecordingListener>().record = [this](const char* w) { seen(w); }; });
  GameObject* o = SceneManager::active().find("listener");
  secondary::initialize("0000000", true, o->get<RecordingListener>());
  // Destroyed while the initialisation answer is still pending; the run below goes past the moment
  // it is due.
  destroy(*o);
  run(kLatency + 0.1);
  EXPECT_TRUE(events.empty());
}

// Not a fixture: the test needs two engines one after the other.
TEST(AdsThreadedRuns, AnswersOfAnEndedRunNeverReachTheNextOne) {
  // No fixture constructor runs here, and the timing below needs the 0.5 s latency.
  ads::set_sandbox_settings(test_sandbox());
  std::vector<std::string> events;
  // Declared outside the block so that the ad and its handler outlive the first engine; otherwise
  // a stale answer would have nobody to reach.
  std::shared_ptr<primary::InterstitialAd> ad;
  std::uint64_t first_run = 0;
  {
    Engine first;
    first_run = sandbox_run();
    ad = primary::InterstitialAd::create("nv-app-0000000000000000/0000000301");
    ad->on_ad_loaded.connect([&] { events.push_back("stale"); });
    ad->load_ad(primary::AdRequest::Builder().build());
    first.run_seconds(kLatency);  // the worker answers in the last frame; nobody drains it
    // Proves that an undelivered answer exists when the first engine ends; without it the test
    // could pass with nothing to drop.
    EXPECT_FALSE(main_thread_queue().empty());
  }
  Engine second;
  EXPECT_NE(sandbox_run(), first_run);
  second.run_frames(3);
  EXPECT_TRUE(events.empty());
  // The late answer must not change the ad's own state either, besides not raising its event.
  EXPECT_FALSE(ad->is_loaded());
}

}  // namespace
}  // namespace mf::ads_test
