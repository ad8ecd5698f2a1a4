/*
 * Animates a result's time and coins towards totals that are set from outside. Showing the object
 * resets the counters, and the exposed operation then starts count_up(), which adds a twentieth
 * per step, writes the exact coin total and reveals the buttons. The waits add up to about 2.6 s.
 */
#include "game/screens/complete_popup.h"

#include <cmath>
#include <cstdio>

#include "platform/ui.h"

namespace mf {

void CompletePopup::awake() { expose(Names::kStartCountUp, [this] { start_count_up(); }); }

void CompletePopup::on_enable() {
  timer = 0;
  coins = 0;
  if (Time) Time->text = "00:00:0000";
  if (Coins) Coins->text = "0";
}

void CompletePopup::start_count_up() { start_routine(count_up()); }

std::string CompletePopup::format_time(int minutes, int seconds, float fraction) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%d", minutes, seconds, static_cast<int>(std::floor(fraction * 1000.0f)));
  return buffer;
}

Routine CompletePopup::count_up() {
  co_await wait_realtime(0.1f);
  for (int i = 0; i < 20; ++i) {
    timer += total_time / 20.0f;
    // Integer division drops the remainder: 110 coins count up by 5 to 100, and the assignment
    // after the loop shows the missing 10.
    coins += total_coins / 20;
    // A timer of 125.5 splits into 5 seconds, 2 minutes and a fraction of 0.5.
    sec = static_cast<int>(std::floor(std::fmod(timer, 60.0f)));
    min = static_cast<int>(std::floor(timer / 60.0f));
    milisec = timer - std::floor(timer);
    if (Time) Time->text = format_time(min, sec, milisec);
    if (Coins) Coins->text = std::to_string(coins);
    co_await wait_realtime(0.1f);
  }
  if (Coins) Coins->text = std::to_string(total_coins);
  sec = static_cast<int>(std::floor(std::fmod(total_time, 60.0f)));
  min = static_cast<int>(std::floor(total_time / 60.0f));
  milisec = timer - std::floor(total_time);
  if (Time) Time->text = format_time(min, sec, milisec);
  co_await wait_realtime(0.5f);
  if (next_button) next_button->set_active(true);
  if (home_button) home_button->set_active(true);
}

}  // namespace mf
