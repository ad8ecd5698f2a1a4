#pragma once
// The enemy army: the units of the current level's layout, handed over by its ManageLevel.

#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class GameController;
class Monster;
class Players;
class Warrior;

class Enemies : public Component {
 public:
  std::vector<Handle<Monster>> list_active_monsters;  // living melee units; replaced by ManageLevel
  std::vector<Handle<Warrior>> list_active_warriors;  // living ranged units; replaced by ManageLevel
  Handle<Players> Players_script;                     // the opposing army (set up with the scene)
  Handle<GameController> game_controller_script;      // looked up at start

  void start() override;

  Monster* get_active_monster() const;
  Warrior* get_active_warrior() const;

  // --- Battle side ---
};

}  // namespace mf
