#include "game/battle/manage_level.h"

#include "game/battle/enemies.h"
#include "game/battle/monster.h"
#include "game/battle/warrior.h"
#include "platform/scene.h"

namespace mf {

void ManageLevel::start() {
  // Made before its units, so this runs before their start: they need look nothing up.
  if (Enemies* enemies = enemies_script.get()) {
    for (auto& m : list_monster)
      if (m) enemies->enlist(*m);
    for (auto& w : list_warrior)
      if (w) enemies->enlist(*w);
  }
  add_to_lists_enemies();
}

void ManageLevel::add_to_lists_enemies() {
  Enemies* enemies = enemies_script.get();
  if (!enemies) return;
  if (!list_monster.empty()) enemies->list_active_monsters = list_monster;
  if (!list_warrior.empty()) enemies->list_active_warriors = list_warrior;
}

}  // namespace mf
