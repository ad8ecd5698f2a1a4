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
  return GameConstants::isGameStarted && !GameConstants::isGameOver && !GameConstants::isGamePause;
}
}  // namespace

void Countdown::start() {
  int level = GameConstants::levelNo;
  if (level <= 0) {
    startTimer(1000.0f);
    return;
  }
  // Levels past the table keep the last level's time rather than reading past its end.
  int index = std::min(level, LevelConstants::kLevels) - 1;
  startTimer(LevelConstants::levelTime[index]);
}

void Countdown::update() { step(); }

void Countdown::startTimer(float from) {
  stop = false;
  timeLeft = from;
  step();
  start_routine(display());
}

void Countdown::step() {
  if (!level_running() || stop) return;
  timeLeft -= Time::delta_time();
  minutes = std::floor(timeLeft / 60.0f);
  seconds = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
  if (minutes < 0) {
    stop = true;
    minutes = 0;
    seconds = 0;
  }
  if (minutes == 0 && seconds < 11 && !timerWarning) {
    if (text) text->color = kWarningColour;
    timerWarning = true;
    start_routine(warning_tick());
    return;
  }
  if (seconds > 11) {
    if (text) text->color = kNormalColour;
    timerWarning = false;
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
  while (!GameConstants::isGameOver && !GameConstants::isGamePause && timerWarning) co_await wait_seconds(1.0f);
}

}  // namespace mf
