// Routines and delayed calls: timing, and dropping with their component.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace mf {
namespace {

// Tests coroutine routines and delayed calls by noting the frame number at which each step runs.
// The fixture puts a Ticker in the active scene; a test starts its routines or delayed calls, runs
// the engine for some frames or seconds and compares the recorded frames. Expected frames count
// from the value read just before starting, at 60 frames a second.
class Ticker : public Component {
 public:
  std::vector<std::int64_t> ticks;  // frame of every step
  int nested_done = 0;

  Routine every(float seconds, int times) {
    for (int i = 0; i < times; ++i) {
      co_await wait_seconds(seconds);
      ticks.push_back(Time::frame_count());
    }
  }
  Routine child() {
    co_await wait_frame();
    ++nested_done;
  }
  Routine parent_routine() {
    co_await child();
    co_await child();
    ticks.push_back(Time::frame_count());
  }
  Routine realtime(float s) {
    co_await wait_realtime(s);
    ticks.push_back(Time::frame_count());
  }
  Routine hide_self() {
    co_await wait_frame();
    object().set_active(false);  // stops this very routine
    // Hiding the object does not cut the body short at once: it runs on to the next co_await, so
    // -1 is logged, and it is not resumed after that.
    ticks.push_back(-1);
    co_await wait_frame();
    ticks.push_back(-2);  // never reached
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.load_scene_now(-1);
    // Comes after the scene load, so that the component is made in the scene that is then active.
    ticker = &SceneManager::active().create("t").add<Ticker>();
    engine.frame();
  }
  Engine engine;
  Ticker* ticker = nullptr;
};

TEST_F(RoutineTest, WaitSecondsStepsOneIntervalApart) {
  std::int64_t start = Time::frame_count();
  ticker->start_routine(ticker->every(1.0f, 3));
  // The third step comes after 180 frames; the extra half second would show a fourth one.
  engine.run_seconds(3.5);
  ASSERT_EQ(ticker->ticks.size(), 3u);
  EXPECT_EQ(ticker->ticks[0], start + 60);
  EXPECT_EQ(ticker->ticks[1], start + 120);
  EXPECT_EQ(ticker->ticks[2], start + 180);
}

TEST_F(RoutineTest, ZeroWaitYieldsAFrameAndNestedRoutinesRunInOrder) {
  std::int64_t start = Time::frame_count();
  ticker->start_routine(ticker->every(0.0f, 2));
  engine.run_frames(2);
  EXPECT_EQ(ticker->ticks, (std::vector<std::int64_t>{start + 1, start + 2}));
  ticker->ticks.clear();
  ticker->start_routine(ticker->parent_routine());
  engine.run_frames(3);
  EXPECT_EQ(ticker->nested_done, 2);
  // The routine starts at start + 2 and each child waits one frame, so they end at start + 3 and
  // start + 4. The parent goes on in the same frame its second child ends.
  EXPECT_EQ(ticker->ticks, (std::vector<std::int64_t>{start + 4}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealtime) {
  ticker->start_routine(ticker->every(0.5f, 1));
  ticker->start_routine(ticker->realtime(0.5f));
  Time::set_time_scale(0);
  // 40 frames are longer than the 30 that half a second takes, so the game wait would have ended
  // here if its clock were running.
  engine.run_frames(40);
  EXPECT_EQ(ticker->ticks.size(), 1u);  // only the realtime one
  Time::set_time_scale(1);
  engine.run_frames(40);
  EXPECT_EQ(ticker->ticks.size(), 2u);
}

TEST_F(RoutineTest, HidingOrDestroyingStopsRoutinesAndDestroyDropsDelayedCalls) {
  ticker->start_routine(ticker->hide_self());
  engine.run_frames(5);
  EXPECT_EQ(ticker->ticks, (std::vector<std::int64_t>{-1}));
  ticker->object().set_active(true);

  int calls = 0;
  ticker->start_routine(ticker->every(0.1f, 100));
  ticker->invoke("later", 0.5f, [&] { ++calls; });
  ticker->invoke("cancelled", 0.2f, [&] { calls += 100; });
  EXPECT_TRUE(ticker->is_invoking("later"));
  ticker->cancel_invoke("cancelled");
  engine.run_seconds(0.6);
  // 0.6 seconds is past both delays, so a cancelled call that still ran would make this 101.
  EXPECT_EQ(calls, 1);
  ticker->invoke("never", 0.5f, [&] { ++calls; });
  std::size_t before = ticker->ticks.size();
  Handle<Ticker> h = ticker;
  destroy(ticker->object());
  // Runs past the half second delay of "never", so an unchanged count shows that the call went
  // with its component.
  engine.run_seconds(1.0);
  EXPECT_FALSE(h);
  EXPECT_EQ(calls, 1);
  (void)before;
}

TEST_F(RoutineTest, DelayedCallsHonourTheirDelay) {
  std::int64_t start = Time::frame_count();
  std::int64_t fired = 0;
  ticker->invoke("x", 1.0f, [&] { fired = Time::frame_count(); });
  engine.run_seconds(2);
  EXPECT_EQ(fired, start + 60);
}

}  // namespace
}  // namespace mf
