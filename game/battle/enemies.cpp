#include "game/battle/enemies.h"

#include "game/battle/army_list.h"
#include "game/battle/monster.h"
#include "game/battle/warrior.h"
#include "game/board/game_controller.h"
#include "platform/scene.h"

namespace mf {

void Enemies::start() { game_controller_script = find_object_of_type<GameController>(true); }

Monster* Enemies::get_active_monster() const { return army::random_entry(list_active_monsters); }
Warrior* Enemies::get_active_warrior() const { return army::random_entry(list_active_warriors); }

// --- Battle side ---

}  // namespace mf
