/*
 * Clears the static round state, with one shared helper behind two resets that differ in the other
 * fields they set.
 */
#include "game/screens/game_constants.h"

namespace mf {

namespace {
void clear_round_flags() {
  GameConstants::level_complete = false;
  GameConstants::level_failed = false;
  GameConstants::timeup = false;
  GameConstants::crashed = false;
  GameConstants::is_game_over = false;
  GameConstants::is_game_paused = false;
  GameConstants::mistake_counter = 0;
}
}  // namespace

void GameConstants::reset_all_static() {
  clear_round_flags();
  // Level 0 sends Countdown::start() to its 1000-second branch.
  level_number = 0;
  car_number = 1;
}

void GameConstants::reset_all_static_again() {
  clear_round_flags();
  is_game_started = false;
}

}  // namespace mf
