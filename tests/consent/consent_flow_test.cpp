// The consent screen: first launch asks and hands over 6 s after the answer; later launches
// skip the panel and hand over 7 s after the start; outside the first scene only the backdrop
// changes.
#include <gtest/gtest.h>

#include "ads/ads_plugin.h"
#include "consent/user_consent_manager.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/consent/consent_scene.h"

namespace mf {
namespace {

// Runs the consent scene in a real engine and judges it by the active scene index, the named
// objects on screen and the stored prefs. The fixture registers an empty scene at index 1 to
// receive the hand-over, and the consent builder a second time at index 5. A later launch is
// staged by writing the prefs before the scene loads; answers go straight to the manager's click
// methods, and then the tests step engine time.
class ConsentFlow : public ::testing::Test {
 protected:
  ConsentFlow() {
    register_consent_scene();
    SceneManager::register_scene(1, "next", [](Scene&) {});
    SceneManager::register_scene(5, "elsewhere", build_consent_scene);
  }
  void launch(int scene = 0) {
    engine.load_scene_now(scene);
    engine.run_frames(1);  // start
  }
  // Dereferences the lookup unchecked, so a UserConsentManager must exist at the time of the call.
  UserConsentManager& manager() { return *find_object_of_type<UserConsentManager>(true); }
  // A missing object reads as not shown, the same as a hidden one.
  bool shown(const char* name) {
    GameObject* o = SceneManager::active().find(name);
    return o && o->active_in_hierarchy();
  }
  // Seconds from now until the next scene is active (frames of 1/60 s), at most `limit`.
  double seconds_until_next_scene(double limit) {
    // Works only from scene 0: from any other scene the loop ends at once and the result is 0. A
    // hand-over that does not come gives about `limit`.
    double start = Time::time();
    while (SceneManager::active_build_index() == 0 && Time::time() - start < limit) engine.frame();
    return Time::time() - start;
  }
  Engine engine;
};

struct Answer {
  const char* name;
  void (UserConsentManager::*click)();
  int consent;
};

class ConsentAnswer : public ConsentFlow, public ::testing::WithParamInterface<Answer> {};

TEST_P(ConsentAnswer, FirstLaunchWaitsForTheAnswerThenHandsOverSixSecondsLater) {
  launch();
  EXPECT_TRUE(shown("TermsPanel"));
  // Twenty seconds outlasts both the 6 s and the 7 s wait, so a timer running without an answer
  // would show here.
  engine.run_seconds(20);
  EXPECT_EQ(SceneManager::active_build_index(), 0) << "no answer, no next scene";
  EXPECT_FALSE(shown("LoadingBar"));

  (manager().*GetParam().click)();
  EXPECT_FALSE(shown("TermsPanel"));
  EXPECT_TRUE(shown("LoadingBar"));
  EXPECT_EQ(PlayerPrefs::get_int("TermsShown"), 1);
  EXPECT_EQ(PlayerPrefs::get_int("userConsent"), GetParam().consent);
  // The "no" answer expects 0, so the key itself is checked too, to tell a stored 0 from nothing
  // stored.
  ASSERT_TRUE(PlayerPrefs::has_key("userConsent"));
  EXPECT_NEAR(seconds_until_next_scene(10), 6.0, 1.5 / 60);
  EXPECT_EQ(SceneManager::active_build_index(), 1);
}

TEST_P(ConsentAnswer, LaterLaunchSkipsThePanelAndHandsOverSevenSecondsAfterStart) {
  PlayerPrefs::set_int("TermsShown", 1);
  PlayerPrefs::set_int("userConsent", GetParam().consent);
  // Not launch(), which would spend one frame of the seven seconds before the measuring begins.
  engine.load_scene_now(0);
  EXPECT_NEAR(seconds_until_next_scene(10), 7.0, 1.5 / 60);
  EXPECT_EQ(SceneManager::active_build_index(), 1);
  EXPECT_EQ(PlayerPrefs::get_int("userConsent"), GetParam().consent) << "left as answered";
}

INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswer,
                         ::testing::Values(Answer{"yes", &UserConsentManager::on_click_yes, 1},
                                           Answer{"no", &UserConsentManager::on_click_no, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentFlow, LoadingBarFillsWhileTheScreenWaits) {
  PlayerPrefs::set_int("TermsShown", 1);
  launch();
  auto* fill = SceneManager::active().find("LoadingFill")->get<Image>();
  EXPECT_TRUE(shown("LoadingBar"));
  engine.run_seconds(3.5);
  EXPECT_NEAR(fill->fill_amount, 0.5f, 0.02f);
  EXPECT_NEAR(manager().seconds_to_next_scene(), 3.5, 0.02);
  engine.run_seconds(3.4);
  // 3.5 + 3.4 = 6.9 s of 7 is about 0.99 full, and still before the hand-over, so `fill` still
  // belongs to the active scene.
  EXPECT_GT(fill->fill_amount, 0.95f);
}

TEST_F(ConsentFlow, TwoAnswersInARowHandOverOnce) {
  int loads = 0;
  SceneManager::register_scene(1, "next", [&](Scene&) { ++loads; });
  launch();
  manager().on_click_yes();
  manager().on_click_no();
  // No time passes between the two clicks, so a second 6 s wait would also end within these 6.2 s
  // and be counted.
  engine.run_seconds(6.2);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(PlayerPrefs::get_int("userConsent"), 0) << "the last answer is stored";
}

TEST_F(ConsentFlow, OutsideTheFirstSceneOnlyTheBackdropChangesAndAnAnswerIsOnlyStored) {
  launch(5);
  EXPECT_FALSE(shown("Background"));
  EXPECT_TRUE(shown("PrivacyButton"));
  EXPECT_FALSE(shown("TermsPanel"));
  manager().on_click_yes();
  engine.run_seconds(10);
  EXPECT_EQ(SceneManager::active_build_index(), 5);
  EXPECT_EQ(PlayerPrefs::get_int("TermsShown"), 1);
}

TEST_F(ConsentFlow, TheScreenHoldsTheAdapterThatOutlivesIt) {
  launch();
  manager().on_click_no();
  engine.run_seconds(6.1);
  ASSERT_EQ(SceneManager::active_build_index(), 1);
  EXPECT_NE(AdsPlugin::instance(), nullptr);
}

}  // namespace
}  // namespace mf
