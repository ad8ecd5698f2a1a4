/*
 * Runs a level clock in two parts. update() advances the time each frame through step(), while the
 * display() routine copies minutes and seconds to the label every 0.2 s. Both end on the shared
 * `stop` flag, which start_timer() must clear before it starts display(), or that loop would exit
 * at once.
 */
#include "game/screens/countdown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/screens/game_constants.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace mf {

namespace {
const Vec4 kWarningColour{255.0f / 255.0f, 111.0f / 255.0f, 0.0f, 1.0f};
const Vec4 kNormalColour{1.0f, 1.0f, 1.0f, 1.0f};

bool level_running() {
  return GameConstants::is_game_started && !GameConstants::is_game_over && !GameConstants::is_game_paused;
}
}  // namespace

void Countdown::start() {
  int level = GameConstants::level_number;
  if (level <= 0) {
    start_timer(1000.0f);
    return;
  }
  // Levels past the table keep the last level's time rather than reading past its end.
  int index = std::min(level, LevelConstants::kLevels) - 1;
  // Level 12 is clamped to 10, so index 9 gives 255 seconds.
  start_timer(LevelConstants::level_time[index]);
}

void Countdown::update() { step(); }

void Countdown::start_timer(float from) {
  stop = false;
  time_left = from;
  step();
  start_routine(display());
}

void Countdown::step() {
  if (!level_running() || stop) return;
  time_left -= Time::delta_time();
  minutes = std::floor(time_left / 60.0f);
  // The cap keeps the rounded display from reaching 60: 59.7 would otherwise print as "1:60".
  seconds = std::min(std::fmod(time_left, 60.0f), 59.0f);
  // floor() makes minutes -1 as soon as time_left drops below zero, which is how the end is
  // detected.
  if (minutes < 0) {
    stop = true;
    minutes = 0;
    seconds = 0;
  }
  // timer_warning lets this branch run once per warning instead of starting a routine every frame.
  if (minutes == 0 && seconds < 11 && !timer_warning) {
    if (text) text->color = kWarningColour;
    timer_warning = true;
    start_routine(warning_tick());
    return;
  }
  if (seconds > 11) {
    if (text) text->color = kNormalColour;
    timer_warning = false;
  }
}

Routine Countdown::display() {
  while (!stop) {
    if (text) {
      char buffer[32];
      // Seconds round half away from zero, as the display format does.
      std::snprintf(buffer, sizeof buffer, "%.0f:%02.0f", minutes, std::round(seconds));
      text->text = buffer;
    }
    co_await wait_seconds(0.2f);
  }
}

Routine Countdown::warning_tick() {
  while (!GameConstants::is_game_over && !GameConstants::is_game_paused && timer_warning) co_await wait_seconds(1.0f);
}

}  // namespace mf
