#pragma once
// Sits in every level layout and hands the layout's enemy units to the scene's Enemies.

#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class Enemies;
class Monster;
class Warrior;

class ManageLevel : public Component {
 public:
  std::vector<Handle<Monster>> list_monster;  // the layout's melee units (set up with the layout)
  std::vector<Handle<Warrior>> list_warrior;  // the layout's ranged units
  Handle<Enemies> enemies_script;             // handed by the board that places the layout; it enlists the units

  void start() override;  // enlists the layout's units with the enemy army, then add_to_lists_enemies

  // Replaces each Enemies list with this layout's one; an empty layout list leaves it as it was.
  void add_to_lists_enemies();
};

}  // namespace mf
