#include "game/battle/players.h"

#include "game/battle/army_list.h"
#include "game/battle/monster.h"
#include "game/battle/warrior.h"
#include "game/board/game_controller.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace mf {

namespace {
template <class T>
void remove_logging_others(std::vector<Handle<T>>& list, const T* unit) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == unit) {
      list.erase(it);
      return;
    }
    Debug::log("none");
  }
}
}  // namespace

void Players::start() { game_controller_script = find_object_of_type<GameController>(true); }

Monster* Players::get_active_monster() const { return army::random_entry(list_active_monsters); }
Warrior* Players::get_active_warrior() const { return army::random_entry(list_active_warriors); }

// --- Board side ---

void Players::change_monster(Monster* old_unit, Monster* replacement) {
  army::replace_first(list_active_monsters, old_unit, replacement);
}
void Players::change_warrior(Warrior* old_unit, Warrior* replacement) {
  army::replace_first(list_active_warriors, old_unit, replacement);
}
void Players::remove_from_list_monster(Monster* unit) { remove_logging_others(list_active_monsters, unit); }
void Players::remove_from_list_warrior(Warrior* unit) { remove_logging_others(list_active_warriors, unit); }
void Players::add_to_list_active_monster(Monster* unit) { list_active_monsters.emplace_back(unit); }
void Players::add_to_list_active_warrior(Warrior* unit) { list_active_warriors.emplace_back(unit); }

// --- Battle side ---

}  // namespace mf
