#include "game/battle/manage_level.h"

#include "game/battle/enemies.h"
#include "platform/scene.h"

namespace mf {

void ManageLevel::awake() { enemies_script = find_object_of_type<Enemies>(true); }

void ManageLevel::add_to_lists_enemies() {
  Enemies* enemies = enemies_script.get();
  if (!enemies) return;
  if (!list_monster.empty()) enemies->list_active_monsters = list_monster;
  if (!list_warrior.empty()) enemies->list_active_warriors = list_warrior;
}

}  // namespace mf
