#include "game/screens/game_constants.h"

namespace mf {

namespace {
void clear_round_flags() {
  GameConstants::levelComplete = false;
  GameConstants::levelFailed = false;
  GameConstants::timeup = false;
  GameConstants::crashed = false;
  GameConstants::isGameOver = false;
  GameConstants::isGamePause = false;
  GameConstants::misstakeCounter = 0;
}
}  // namespace

void GameConstants::ResetAllStatic() {
  clear_round_flags();
  levelNo = 0;
  carNo = 1;
}

void GameConstants::ResetAllStatic2() {
  clear_round_flags();
  isGameStarted = false;
}

}  // namespace mf
