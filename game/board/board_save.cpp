// Saving the board to the progress store and restoring it when the game scene starts.
#include "game/battle/monster.h"
#include "game/battle/players.h"
#include "game/battle/warrior.h"
#include "game/board/cadre.h"
#include "game/board/game_controller.h"
#include "game/progress/game_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace mf {

void GameController::save_details_cadres() {
  GameManager* progress = GameManager::instance.get();
  if (!progress) return;
  // One transaction for the whole board: a crash halfway through a save would otherwise leave
  // the source cell of a move or merge cleared and its target not yet written (a lost unit), or
  // the other way round (a doubled one).
  PlayerPrefs::Transaction transaction;
  for (std::size_t i = 0; i < list_cadres.size(); ++i) {
    Cadre* cell = list_cadres[i].get();
    if (!cell) continue;
    int n = static_cast<int>(i);
    int warrior = kind_value(cell->warrior_type);
    if (!cell->has_warrior) progress->set_save_warrior(n, 0);
    else if (is_warrior_kind(warrior)) progress->set_save_warrior(n, warrior);
    int monster = kind_value(cell->monster_type);
    if (!cell->has_din) {
      progress->set_save_monster(n, 0);
    } else if (is_monster_kind(monster)) {
      progress->set_save_monster(n, monster);
      if (monster == 1) Debug::log("add list monster");
    }
  }
}

void GameController::load_data_from_saved_cadres() {
  GameManager* progress = GameManager::instance.get();
  Players* army = players_scripts.get();
  if (!progress) return;
  for (std::size_t i = 0; i < list_cadres.size(); ++i) {
    Cadre* cell = list_cadres[i].get();
    if (!cell) continue;
    int n = static_cast<int>(i);
    int warrior = progress->get_save_warrior(n);
    int monster = progress->get_save_monster(n);
    if (warrior == 0 && monster == 0) {
      cell->warrior_type = warrior_type_enum::none;
      cell->monster_type = monster_type_enum::none;
      get_to_list_empty_cadres(cell);
    } else if (is_monster_kind(monster)) {
      cell->monster_type = monster_kind(monster);
      cell->active_by_type_monster(cell->monster_type);
      cell->has_din = true;
      if (army) army->list_active_monsters.push_back(cell->active_monster);
    } else if (is_warrior_kind(warrior)) {
      cell->warrior_type = warrior_kind(warrior);
      cell->active_by_type_warrior(cell->warrior_type);
      cell->has_warrior = true;
      if (army) army->list_active_warriors.push_back(cell->active_warrior);
    }
  }
}

}  // namespace mf
