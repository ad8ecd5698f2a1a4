// The win panel's spin bar and the coin burst, in the real game scene with the real store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "game/hooks/game_hooks.h"
#include "game/screens/cash_flow.h"
#include "game/screens/spin_prize.h"
#include "game/screens/ui_manager.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/game/game_scene.h"

namespace mf {
namespace {

// One pointer position and the multiplier expected there.
struct BandCase {
  float x;
  int multiplier;  // 0: no band
};
class SpinBands : public testing::TestWithParam<BandCase> {};

// A band owns its lower edge but not its upper one, so neighbours never overlap: -160 is already
// times 3, while -160.01 is still times 2. Outside the bands band_at returns no value, which
// value_or turns into 0.
TEST_P(SpinBands, LowerBoundIncludedUpperExcluded) {
  auto m = SpinPrize::band_at(GetParam().x);
  EXPECT_EQ(m.value_or(0), GetParam().multiplier);
}

// The edges are -250, -160, -52, 57, 165 and 250, giving 2, 3, 5, 4 and 2 in turn. The bar is not
// symmetric: times 4 exists only on the right.
INSTANTIATE_TEST_SUITE_P(Edges, SpinBands,
                         testing::Values(BandCase{-250.1f, 0}, BandCase{-250, 2}, BandCase{-160.01f, 2},
                                         BandCase{-160, 3}, BandCase{-52.01f, 3}, BandCase{-52, 5}, BandCase{0, 5},
                                         BandCase{56.9f, 5}, BandCase{57, 4}, BandCase{164.9f, 4},
                                         BandCase{165, 2}, BandCase{249.9f, 2}, BandCase{250, 0}),
                         [](const auto& info) {
                           // Test names take letters, digits and '_' only: -160.01 reads "AtMinus160_01".
                           std::ostringstream x;
                           // The sign is dropped here and carried by the prefix instead, which
                           // keeps the names for -250 and 250 apart; gtest requires unique names.
                           // The stream's default six digits print the float as 160.01 without its
                           // rounding tail.
                           x << std::abs(info.param.x);
                           std::string digits = x.str();
                           std::replace(digits.begin(), digits.end(), '.', '_');
                           return (info.param.x < 0 ? "AtMinus" : "At") + digits;
                         });

// Runs against the full game scene, with both ad hooks replaced by counters so a test can tell
// which kind of ad was asked for.
class SpinPrizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_game_scene();
    engine.load_scene_now(kGameSceneIndex);
    // The scene gets two frames before its objects are looked up and its hooks replaced.
    engine.run_frames(2);
    ASSERT_TRUE(find_object_of_type<UiManager>(true));
    hooks = find_object_of_type<GameHooks>(true);
    ASSERT_TRUE(hooks);
    hooks->ads.show_reward_ad = [this] { ++rewarded; };
    hooks->ads.show_interstitial = [this] { ++interstitials; };
  }
  // A spin bar with its pointer at `x`, not moving unless `speed` is set.
  SpinPrize& make_spin(float x, float speed = 0.0f) {
    Scene& scene = SceneManager::active();
    auto& bar = scene.create("spin");
    // The bar stays inactive until its handles, speed and limits are set, so the spin never runs
    // half wired.
    bar.set_active(false);
    auto& arrow = scene.create("arrow", &bar);
    auto& rect = arrow.add<RectTransform>();
    arrow.transform().local_position.x = x;
    auto& text = scene.create("coin_text", &bar).add<Label>();
    auto& no_thanks = scene.create("no_thanks_btn", &bar);
    no_thanks.set_active(false);
    auto& spin = bar.add<SpinPrize>();
    spin.arrow = Handle<RectTransform>(&rect);
    spin.coin_text = Handle<Label>(&text);
    spin.no_thanks_btn = no_thanks.handle();
    spin.hooks = hooks;
    spin.progress = find_object_of_type<Progress>(true);
    spin.speed_arrow = speed;
    spin.min_dist_arrow = -240;
    spin.max_dist_arrow = 240;
    bar.set_active(true);
    // This object belongs to the current scene, so its handle goes empty when the scene is
    // replaced. That is how reloaded() notices a reload that ends in the same build index.
    marker = scene.create("marker").handle();
    return spin;
  }
  bool reloaded() const { return !marker; }
  // Reads the stored balance, not a value held in memory, so it can be compared across a reload.
  int coins() const { return PlayerPrefs::get_int("coin"); }

  Engine engine;
  Handle<GameObject> marker;
  int rewarded = 0, interstitials = 0;
  GameHooks* hooks = nullptr;
};

// At -100 the pointer is in the times 3 band, so 120 coins show as 360. The button is still hidden
// after the first frame and must be there once another 1.5 s have passed.
TEST_F(SpinPrizeTest, ShowsTheMultipliedAmountAndOffersNoThanksAfterOneAndAHalfSeconds) {
  find_object_of_type<UiManager>(true)->progress->match().set_total_coin_in_level(120);
  SpinPrize& spin = make_spin(-100);
  engine.frame();
  EXPECT_EQ(spin.multi, 3);
  EXPECT_EQ(spin.coin_text->text, "360M");
  EXPECT_FALSE(spin.no_thanks_btn->active_self());
  engine.run_seconds(1.5);
  EXPECT_TRUE(spin.no_thanks_btn->active_self());
}

// The pointer is in the times 5 band, so the zero comes from the level's coins and not from a
// missing multiplier.
TEST_F(SpinPrizeTest, NothingEarnedShowsZero) {
  find_object_of_type<UiManager>(true)->progress->match().set_total_coin_in_level(0);
  SpinPrize& spin = make_spin(0);
  engine.frame();
  EXPECT_EQ(spin.coin_text->text, "0M");
}

// At 60 frames a second, 600 units a second move 10 a frame. 239 + 10 = 249 is cut to 240 and the
// direction flips in that same frame, so the next one ends at 230.
TEST_F(SpinPrizeTest, PointerTurnsAtTheBoundOnTheSameFrameAndStaysClamped) {
  SpinPrize& spin = make_spin(239, 600);  // 10 units a frame
  engine.frame();
  EXPECT_EQ(spin.arrow->transform().local_position.x, 240.0f);
  EXPECT_EQ(spin.direction.x, -1.0f);
  engine.frame();
  EXPECT_FLOAT_EQ(spin.arrow->transform().local_position.x, 230.0f);
}

// The claim stops the spin at once, but the ad and the payment come about a second later: nothing
// at 0.9 s, both done by 1.1 s. With times 2 the payment is 100, one more helping of the level's
// 100 coins.
TEST_F(SpinPrizeTest, ClaimUnderTimesTwoPaysTheLevelsCoinsOnceMoreThenReloads) {
  find_object_of_type<UiManager>(true)->progress->match().set_total_coin_in_level(100);
  SpinPrize& spin = make_spin(-200);
  engine.frame();
  ASSERT_EQ(spin.multi, 2);
  int before = coins();
  spin.claim_button();
  EXPECT_FALSE(spin.active);
  engine.run_seconds(0.9);
  EXPECT_EQ(coins(), before);
  EXPECT_EQ(rewarded, 0);
  engine.run_seconds(0.2);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(coins(), before + 100);
  engine.frame();
  // The reload destroys the spin bar too, so from here on only the marker, the counters and the
  // store may be read.
  EXPECT_TRUE(reloaded());
  EXPECT_EQ(SceneManager::active_build_index(), kGameSceneIndex);
}

TEST_F(SpinPrizeTest, ClaimBeforeAnyBandPaysNothingExtra) {
  find_object_of_type<UiManager>(true)->progress->match().set_total_coin_in_level(100);
  SpinPrize& spin = make_spin(-280);  // outside every band, not moving
  // Without the wider limit the first frame would clamp the pointer to -240, which lies in the
  // times 2 band, and multi would not stay 0.
  spin.min_dist_arrow = -300;
  engine.frame();
  ASSERT_EQ(spin.multi, 0);
  int before = coins();
  spin.claim_button();
  engine.run_seconds(1.2);
  EXPECT_EQ(coins(), before);
  EXPECT_TRUE(reloaded());
}

// Unlike a claim, this acts without delay: the interstitial is counted before the call returns,
// and one frame later the scene has been replaced.
TEST_F(SpinPrizeTest, NoThanksShowsAnInterstitialPaysNothingAndReloads) {
  find_object_of_type<UiManager>(true)->progress->match().set_total_coin_in_level(100);
  SpinPrize& spin = make_spin(0);
  engine.frame();
  int before = coins();
  spin.no_thanks_button();
  EXPECT_FALSE(spin.active);
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(rewarded, 0);
  engine.frame();
  EXPECT_TRUE(reloaded());
  EXPECT_EQ(coins(), before);
}

class CashFlowTest : public SpinPrizeTest, public testing::WithParamInterface<int> {
 protected:
  // Flying coins are children of the starting point named "cash", so counting those gives the
  // number still on their way.
  int coins_in_flight() const {
    int n = 0;
    for (auto* c : start->children())
      if (c->name == "cash") ++n;
    return n;
  }
  GameObject* start = nullptr;
};

TEST_P(CashFlowTest, SendsOneCoinMoreThanAskedAndDestroysEachOnArrival) {
  Scene& scene = SceneManager::active();
  start = &scene.create("from");
  auto& end = scene.create("to");
  end.transform().set_position({3, 0, 0});
  auto& o = scene.create("burst");
  auto& button = o.add<Button>();
  auto& flow = o.add<CashFlow>();
  flow.starting_point = start->handle();
  flow.ending_point = end.handle();
  // The test needs no visuals, so the prefab builder leaves the new object bare.
  flow.animated_cash_prefab = [](GameObject&) {};
  flow.cash_to_spawn = GetParam();
  flow.anim_speed = 1.0f;
  engine.frame();
  int balance = coins();
  flow.get_needle_rotation();
  EXPECT_FALSE(button.interactable);
  int most = 0;
  // Asked for 5, six coins leave between 0 and 0.5 s and the first lands at about 1 s, so all six
  // overlap. The last lands at about 1.5 s, well within the three seconds run here.
  for (int f = 0; f < 60 * 3; ++f) {
    engine.frame();
    most = std::max(most, coins_in_flight());
  }
  EXPECT_EQ(most, GetParam() + 1);  // 0.1 s apart, 1 s flights: all in the air together
  EXPECT_EQ(coins_in_flight(), 0);
  // The burst is only an animation: the stored balance must not move. The button stays disabled
  // even after the last coin has landed.
  EXPECT_EQ(coins(), balance);
  EXPECT_FALSE(button.interactable);
}

INSTANTIATE_TEST_SUITE_P(Counts, CashFlowTest, testing::Values(0, 5),
                         [](const auto& info) { return "Asked" + std::to_string(info.param); });

}  // namespace
}  // namespace mf
