#include "game/battle/players.h"

#include "game/battle/army_list.h"
#include "game/battle/army_orders.h"
#include "game/battle/enemies.h"
#include "game/battle/monster.h"
#include "game/battle/warrior.h"
#include "platform/navigation.h"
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

void Players::start() {
  if (!progress) progress = find_object_of_type<Progress>(true);
}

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

void Players::change(Family f, Component* old_unit, Component* replacement) {
  if (f == Family::melee) change_monster(dynamic_cast<Monster*>(old_unit), dynamic_cast<Monster*>(replacement));
  else change_warrior(dynamic_cast<Warrior*>(old_unit), dynamic_cast<Warrior*>(replacement));
}
void Players::remove_from_list(Family f, Component* unit) {
  if (f == Family::melee) remove_from_list_monster(dynamic_cast<Monster*>(unit));
  else remove_from_list_warrior(dynamic_cast<Warrior*>(unit));
}
void Players::add_to_list_active(Family f, Component* unit) {
  if (f == Family::melee) add_to_list_active_monster(dynamic_cast<Monster*>(unit));
  else add_to_list_active_warrior(dynamic_cast<Warrior*>(unit));
}

// --- Battle side ---

void Players::choose_enemy_for_fight_start() {
  Enemies* enemies = enemies_script.get();
  for (auto& handle : list_active_monsters) {
    Monster* unit = handle.get();
    if (!unit) continue;
    if (NavMeshAgent* agent = unit->agent.get()) agent->set_enabled(true);
    if (!enemies) continue;
    if (!army::chase_random(*unit, enemies->list_active_monsters)) army::chase_random(*unit, enemies->list_active_warriors);
  }
  army::start_shooting(list_active_warriors);
}

void Players::choose_another_enemy_for_fight() {
  if (Enemies* enemies = enemies_script.get()) army::send_one(list_active_monsters, enemies->list_active_monsters);
}

void Players::remove_from_active_monsters(Monster* unit) {
  army::remove_first(list_active_monsters, unit);
  check_if_all_players_died();
}

void Players::remove_from_active_warriors(Warrior* unit) {
  army::remove_first(list_active_warriors, unit);
  check_if_all_players_died();
}

void Players::check_if_all_players_died() {
  if (!list_active_warriors.empty() || !list_active_monsters.empty()) return;
  Match* m = match();
  if (!m || !m->running()) return;
  stop_all_players();
  Enemies* enemies = enemies_script.get();
  if (enemies) enemies->stop_all_enemies();
  m->decide(MatchResult::lost);  // the screen's lose flow
  if (enemies) enemies->win_animation();
  Debug::log("you lose");
}

void Players::stop_all_players() { army::stop_all(list_active_monsters); }

void Players::win_animation() { army::cheer(list_active_monsters, list_active_warriors); }

}  // namespace mf
