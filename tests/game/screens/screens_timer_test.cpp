// The level timer and the completion popup, on their own in an empty scene.
#include <gtest/gtest.h>

#include <string>

#include "game/screens/complete_popup.h"
#include "game/screens/countdown.h"
#include "game/screens/game_constants.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace mf {
namespace {

const Vec4 kOrange{1.0f, 111.0f / 255.0f, 0.0f, 1.0f};
const Vec4 kWhite{1.0f};
const Vec4 kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

// The game constants are static and outlive a test, so they are reset on both sides of it. The
// level number is set by hand because reset_all_static_again leaves it alone.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameConstants::reset_all_static_again();
    GameConstants::level_number = 1;
    // Must follow the reset, which clears this flag; without it the countdown would not run.
    GameConstants::is_game_started = true;
    engine.load_scene_now(-1);
  }
  void TearDown() override {
    GameConstants::reset_all_static_again();
    GameConstants::level_number = 1;
  }
  Countdown& make_countdown() {
    auto& o = SceneManager::active().create("timer");
    label = &o.add<Label>();
    // A colour the timer is not expected to use, so a label that is still magenta shows that the
    // timer has not touched it.
    label->color = kMagenta;
    auto& c = o.add<Countdown>();
    c.text = Handle<Label>(label);
    return c;
  }
  Engine engine;
  Label* label = nullptr;
};

struct StartCase {
  int level;
  float from;
};
class CountdownStart : public TimerTest, public testing::WithParamInterface<StartCase> {};

// The level is set before the countdown exists, so its start picks the right time. Two steps of
// 1/60 s then leave level 1 at about 89.967.
TEST_P(CountdownStart, StartsFromTheLevelsTime) {
  GameConstants::level_number = GetParam().level;
  Countdown& c = make_countdown();
  engine.frame();  // start steps once at once, then update steps again in the same frame
  EXPECT_FALSE(c.stop);
  EXPECT_NEAR(c.time_left, GetParam().from - 2.0f / 60.0f, 1e-3);
}

// Levels of 0 and below get 1000, and level 11 gets the same 255 as level 10.
INSTANTIATE_TEST_SUITE_P(Levels, CountdownStart,
                         testing::Values(StartCase{0, 1000}, StartCase{-3, 1000}, StartCase{1, 90}, StartCase{3, 130},
                                         StartCase{10, 255}, StartCase{11, 255}),
                         [](const auto& info) {
                           // Test names cannot contain a minus sign, so -3 becomes "LevelMinus3".
                           const int level = info.param.level;
                           return "Level" + (level < 0 ? "Minus" + std::to_string(-level) : std::to_string(level));
                         });

// The 90 seconds of level 1 are already loaded, but neither the time nor the colour may change
// before the start flag is set.
TEST_F(TimerTest, CountdownDoesNothingUntilTheLevelHasStarted) {
  GameConstants::is_game_started = false;
  Countdown& c = make_countdown();
  engine.run_seconds(1.0);
  EXPECT_FLOAT_EQ(c.time_left, 90.0f);
  EXPECT_EQ(label->color, kMagenta);
  EXPECT_FALSE(c.timer_warning);
}

TEST_F(TimerTest, ElevenSecondsLeftExactlyLeavesTheColourAlone) {
  Countdown& c = make_countdown();
  engine.frame();
  Time::set_time_scale(0.0f);  // the steps then subtract nothing: 0:11 stays exact
  engine.frame();
  // The earlier frames ran with plenty of time left and may have coloured the label, so magenta is
  // put back before the case under test.
  label->color = kMagenta;
  c.start_timer(11.0f);
  engine.run_frames(3);
  // Restored by hand, because TearDown does not reset the time scale.
  Time::set_time_scale(1.0f);
  EXPECT_EQ(c.seconds, 11.0f);
  EXPECT_EQ(label->color, kMagenta);
  EXPECT_FALSE(c.timer_warning);
}

TEST_F(TimerTest, ShortTimerTurnsOrangeAtOnceAndKeepsItsLastTextWhenUp) {
  Countdown& c = make_countdown();
  engine.frame();
  // The colour and the warning are checked with no frame in between, so start_timer itself must
  // set them.
  c.start_timer(5.0f);
  EXPECT_EQ(label->color, kOrange);
  EXPECT_TRUE(c.timer_warning);
  engine.run_seconds(6.0);
  EXPECT_TRUE(c.stop);
  EXPECT_EQ(label->color, kOrange);
  std::string last = label->text;
  // Only the start is compared, so any single-digit second passes as the last one drawn. What
  // matters is that the text then stays the same for another second.
  EXPECT_EQ(last.substr(0, 3), "0:0") << last;
  engine.run_seconds(1.0);
  EXPECT_EQ(label->text, last);
}

TEST_F(TimerTest, LabelShowsMinutesAndTwoDigitSeconds) {
  Countdown& c = make_countdown();
  engine.frame();
  // The extra 0.2 leaves room for the frame that follows. Starting from exactly 65 would drop
  // below it, and the label could show 1:04.
  c.start_timer(65.2f);
  engine.frame();
  EXPECT_EQ(label->text, "1:05");
  EXPECT_EQ(label->color, kWhite);
}

TEST(GameConstants, ResetsKeepOrClearTheLevelAsDocumented) {
  GameConstants::level_number = 4;
  GameConstants::car_number = 3;
  GameConstants::is_game_started = true;
  GameConstants::crashed = true;
  // This reset clears the started and crashed flags but keeps the level and car numbers; the one
  // below sets those numbers back to 0 and 1.
  GameConstants::reset_all_static_again();
  EXPECT_EQ(GameConstants::level_number, 4);
  EXPECT_EQ(GameConstants::car_number, 3);
  EXPECT_FALSE(GameConstants::is_game_started);
  EXPECT_FALSE(GameConstants::crashed);
  GameConstants::is_game_started = true;
  GameConstants::reset_all_static();
  EXPECT_EQ(GameConstants::level_number, 0);
  EXPECT_EQ(GameConstants::car_number, 1);
  EXPECT_TRUE(GameConstants::is_game_started);  // the first reset leaves it
  // A plain TEST has no TearDown, so the static values are put back here for the tests that
  // follow.
  GameConstants::is_game_started = false;
  GameConstants::level_number = 1;
  EXPECT_EQ(LevelConstants::level_mistakes.size(), 11u);
  EXPECT_EQ(LevelConstants::level_mistakes.back(), 100);
}

// Takes the empty scene and the resets from TimerTest; the countdown itself is not used.
class PopupTest : public TimerTest {
 protected:
  // Everything is wired while the popup is hidden, because showing it resets its texts. The two
  // buttons start hidden so a test can see the finished count bring them up.
  CompletePopup& make_popup(float total_time, int total_coins) {
    auto& root = SceneManager::active().create("popup");
    root.set_active(false);
    auto& coins = SceneManager::active().create("Coins", &root).add<Label>();
    auto& time = SceneManager::active().create("Time", &root).add<Label>();
    auto& next = SceneManager::active().create("NextBtn", &root);
    auto& home = SceneManager::active().create("HomBtn", &root);
    next.set_active(false);
    home.set_active(false);
    auto& p = root.add<CompletePopup>();
    p.Coins = Handle<Label>(&coins);
    p.Time = Handle<Label>(&time);
    p.next_button = next.handle();
    p.home_button = home.handle();
    p.total_time = total_time;
    p.total_coins = total_coins;
    root.set_active(true);
    return p;
  }
};

TEST_F(PopupTest, CountsUpInRealTimeWhileTheGameIsPaused) {
  CompletePopup& p = make_popup(65.25f, 25);
  // The text shown before counting has four zeros at the end, whereas format_time(0, 0, 0) gives a
  // single one.
  EXPECT_EQ(p.Time->text, "00:00:0000");
  EXPECT_EQ(p.Coins->text, "0");
  // Game time stands still from here, so a count that waited on scaled time would never move.
  Time::set_time_scale(0.0f);
  p.start_count_up();
  engine.run_frames(60 * 1 + 30);  // 0.1 s + 14 steps
  EXPECT_GT(p.coins, 0);
  EXPECT_LT(p.coins, 20);
  engine.run_frames(60 * 2);
  Time::set_time_scale(1.0f);
  EXPECT_EQ(p.coins, 20);  // twenty steps of 25 / 20 = 1
  // Integer steps of 1 only reach 20, so the label has to end on the real total instead of the
  // counter.
  EXPECT_EQ(p.Coins->text, "25");
  EXPECT_EQ(p.Time->text.substr(0, 6), "01:05:");
  EXPECT_TRUE(p.next_button->active_self());
  EXPECT_TRUE(p.home_button->active_self());
}

// Milliseconds are cut, not rounded, and carry no leading zeros: 0.9995 s gives 999 rather than
// 1000, and zero gives a single 0.
TEST(CompletePopupFormat, MinutesSecondsAndMilliseconds) {
  EXPECT_EQ(CompletePopup::format_time(1, 5, 0.25f), "01:05:250");
  EXPECT_EQ(CompletePopup::format_time(0, 0, 0.0f), "00:00:0");
  EXPECT_EQ(CompletePopup::format_time(12, 59, 0.9995f), "12:59:999");
}

// 40 coins divide evenly into twenty steps of 2. Hiding and showing must clear the counter, the
// timer and the label at once, with no frame in between.
TEST_F(PopupTest, ShowingItAgainResetsTheCount) {
  CompletePopup& p = make_popup(10.0f, 40);
  p.start_count_up();
  engine.run_seconds(3.0);
  EXPECT_EQ(p.Coins->text, "40");
  p.object().set_active(false);
  p.object().set_active(true);
  EXPECT_EQ(p.coins, 0);
  EXPECT_EQ(p.timer, 0.0f);
  EXPECT_EQ(p.Coins->text, "0");
}

}  // namespace
}  // namespace mf
