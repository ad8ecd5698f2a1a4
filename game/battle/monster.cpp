#include "game/battle/monster.h"

#include "game/battle/enemies.h"
#include "game/battle/players.h"
#include "game/board/game_controller.h"

namespace mf {

// --- Battle side ---

void Monster::start() {
  max_health = health;
  game_controller_script = find_object_of_type<GameController>(true);
  enemies_script = find_object_of_type<Enemies>(true);
  Players_script = find_object_of_type<Players>(true);
}

}  // namespace mf
