// Saving the board to the progress store and restoring it when the game scene starts.
#include "game/battle/monster.h"
#include "game/battle/players.h"
#include "game/battle/warrior.h"
#include "game/board/cadre.h"
#include "game/board/game_controller.h"
#include "platform/log.h"

namespace mf {

std::vector<SavedCell> GameController::saved_board() const {
  std::vector<SavedCell> out(list_cadres.size());
  for (std::size_t i = 0; i < list_cadres.size(); ++i)
    if (const Cadre* cell = list_cadres[i].get())
      for (Family f : kFamilies) out[i].of(f) = cell->holds(f) ? cell->kind(f) : 0;
  return out;
}

// One transaction for the whole board: a crash halfway through a save would otherwise leave the
// source cell of a move or merge cleared and its target not yet written (a lost unit), or the
// other way round (a doubled one).
void GameController::save_details_cadres() { commit(saved_board()); }

void GameController::load_data_from_saved_cadres() {
  if (!progress) return;
  Players* army = players_scripts.get();
  for (std::size_t i = 0; i < list_cadres.size(); ++i) {
    Cadre* cell = list_cadres[i].get();
    if (!cell) continue;
    SavedCell saved = progress->saved_cell(static_cast<int>(i));
    if (saved == SavedCell{}) {
      cell->set_kind(Family::melee, 0);
      cell->set_kind(Family::ranged, 0);
      get_to_list_empty_cadres(cell);
      continue;
    }
    // The monster wins when an edited store gives a cell both.
    for (Family f : kFamilies) {
      int k = saved.of(f);
      if (!is_kind(f, k)) continue;
      cell->set_kind(f, k);
      cell->show_kind(f, k);
      cell->set_holds(f, true);
      if (army) army->add_to_list_active(f, cell->unit(f));
      break;
    }
  }
}

}  // namespace mf
