#pragma once
// The calendar time the game sees, for what depends on days and hours away (coins while away,
// the daily reward).
//
// It is read from the system clock once, when the engine starts (or given by
// EngineConfig::wall_clock_start, `--clock` on the command line), and then moves with the run's
// real time: a run replayed from a recording, or a test, sees the same dates as the original.
// Nothing here guards against a clock set backwards; callers compare with what they stored.
//
//   std::int64_t now = WallClock::now();          // Unix seconds
//   int day = WallClock::day_number(now);         // days since 1970-01-01, local time

#include <cstdint>

namespace mf::WallClock {
// Unix seconds: the start time plus the real seconds the engine has run.
std::int64_t now();
// The local calendar day of a Unix time, counted from 1970-01-01 (UTC when no time zone is set).
int day_number(std::int64_t unix_seconds);
}  // namespace mf::WallClock
