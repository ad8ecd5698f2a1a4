#pragma once
// Paces the window's frames: at most `fps` a second, so a display that ignores vsync does not
// get hundreds of frames a second (a hot device and a flat battery).
//
//   FrameLimiter limiter(60);
//   while (running) { engine.frame(); std::this_thread::sleep_until(limiter.after_frame(now())); }
//
// Frames start on a steady beat of 1/fps s. A frame that runs late (a stall, a slow load) moves
// the beat: the next frame starts at once, and later ones do not hurry to catch up.

#include <chrono>

namespace mf::app {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameLimiter(int fps)
      : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))) {}

  // Given the time a frame ended, the time the next may start (`now` itself if it is late).
  Clock::time_point after_frame(Clock::time_point now) {
    next_ = started_ ? next_ + period_ : now + period_;
    started_ = true;
    if (next_ < now) next_ = now;
    return next_;
  }

  Clock::duration period() const { return period_; }

 private:
  Clock::duration period_;
  Clock::time_point next_{};
  bool started_ = false;
};

// 60 when the display does not say (0) or says something unusable.
inline int frame_cap(int requested_fps, int display_refresh) {
  if (requested_fps > 0) return requested_fps;
  return display_refresh >= 24 && display_refresh <= 1000 ? display_refresh : 60;
}

}  // namespace mf::app
