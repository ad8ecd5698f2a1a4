// The window's frame pacing, on a made-up clock: a steady beat at the cap, no burst after a
// stall, and the cap taken from the display when it says a usable rate.
#include <gtest/gtest.h>

#include "app/frame_limiter.h"

namespace mf::app {
namespace {

using Clock = FrameLimiter::Clock;
using std::chrono::milliseconds;

TEST(FrameLimiter, FastFramesStartOnASteadyBeat) {
  FrameLimiter limiter(50);  // 20 ms
  Clock::time_point t{};
  for (int n = 1; n <= 5; ++n) {
    Clock::time_point next = limiter.after_frame(t + milliseconds(3));
    EXPECT_EQ(next - Clock::time_point{}, milliseconds(3 + 20 * n)) << "frame " << n;
    t = next;
  }
}

TEST(FrameLimiter, ALateFrameMovesTheBeatInsteadOfHurrying) {
  FrameLimiter limiter(50);
  Clock::time_point start{};
  Clock::time_point next = limiter.after_frame(start);  // 20 ms
  // The next frame stalls for 100 ms: go on at once, then keep 20 ms apart.
  Clock::time_point late = next + milliseconds(100);
  EXPECT_EQ(limiter.after_frame(late), late);
  EXPECT_EQ(limiter.after_frame(late + milliseconds(1)), late + milliseconds(20));
  EXPECT_EQ(limiter.after_frame(late + milliseconds(21)), late + milliseconds(40));
}

TEST(FrameLimiter, TheCapIsAskedForElseTheDisplaysElseSixty) {
  struct Case {
    int asked, display, cap;
  };
  for (Case c : {Case{30, 144, 30}, Case{0, 144, 144}, Case{0, 0, 60}, Case{0, 1, 60}, Case{0, 75, 75}})
    EXPECT_EQ(frame_cap(c.asked, c.display), c.cap) << c.asked << " " << c.display;
}

}  // namespace
}  // namespace mf::app
