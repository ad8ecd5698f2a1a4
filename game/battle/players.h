#pragma once
// The player's army: the living units standing on the board.

#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace mf {

class Enemies;
class GameController;
class Monster;
class Warrior;

class Players : public Component {
 public:
  std::vector<Handle<Monster>> list_active_monsters;  // living melee units, kept in step with the cells
  std::vector<Handle<Warrior>> list_active_warriors;  // living ranged units
  Handle<Enemies> enemies_script;                     // the opposing army (set up with the scene)
  Handle<GameController> game_controller_script;      // looked up at start

  void start() override;

  // A uniformly random living unit, nullptr if there is none.
  Monster* get_active_monster() const;
  Warrior* get_active_warrior() const;

  // --- Board side ---
  // Puts `replacement` where the first occurrence of `old_unit` is; nothing if it is absent.
  void change_monster(Monster* old_unit, Monster* replacement);
  void change_warrior(Warrior* old_unit, Warrior* replacement);
  // Removes the first occurrence, logging "none" for every entry passed before it; no end check.
  void remove_from_list_monster(Monster* unit);
  void remove_from_list_warrior(Warrior* unit);
  void add_to_list_active_monster(Monster* unit);
  void add_to_list_active_warrior(Warrior* unit);

  // --- Battle side ---
};

}  // namespace mf
