/*
 * Derives the current time from a stored start plus the elapsed unscaled seconds, and numbers
 * local calendar days so that 1 January 1970 is day 0.
 */
#include "platform/wall_clock.h"

#include <cmath>
#include <ctime>

#include "platform/backends/core/engine_state.h"

namespace mf::WallClock {

std::int64_t now() {
  if (!has_state()) return 0;
  auto& s = state();
  return s.wall_clock_start + static_cast<std::int64_t>(std::floor(s.clock.unscaled_time));
}

int day_number(std::int64_t unix_seconds) {
  std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return static_cast<int>(unix_seconds / 86400);
  // Days from the civil date (proleptic Gregorian), so daylight-saving shifts never skip a day.
  int y = local.tm_year + 1900, m = local.tm_mon + 1, d = local.tm_mday;
  // Years run from March here, which puts the leap day last: 1 March gives doy 0 and 29 February
  // 365.
  y -= m <= 2;
  int era = (y >= 0 ? y : y - 399) / 400;
  int yoe = y - era * 400;
  int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace mf::WallClock
