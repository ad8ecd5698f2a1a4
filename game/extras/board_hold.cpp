/*
 * Clears the board's run flag while held; without a board, nothing happens.
 */
#include "game/extras/board_hold.h"

#include "game/board/game_controller.h"
#include "platform/scene.h"

namespace mf::extras {

void hold_board(bool held) {
  if (auto* board = find_object_of_type<GameController>(true)) board->set_game_run(!held);
}

}  // namespace mf::extras
