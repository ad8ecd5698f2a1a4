#pragma once
// Game time. In headless runs every frame is exactly 1/60 s of game time and of real time, so
// runs are repeatable; in the window real time comes from the clock.

#include <cstdint>

namespace mf::Time {
float delta_time();           // seconds of game time this frame (scaled)
float unscaled_delta_time();  // seconds of real time this frame
double time();                // game seconds since the engine started (scaled)
double unscaled_time();       // real seconds since the engine started
double realtime();            // same as unscaled_time()
float time_scale();           // 1 by default; 0 pauses game time
void set_time_scale(float scale);
std::int64_t frame_count();    // frames run so far
inline constexpr float kFixedDeltaTime = 1.0f / 60.0f;  // physics step, seconds
}  // namespace mf::Time
