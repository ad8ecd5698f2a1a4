/*
 * Keeps one side's lists of melee and ranged units and drives them through a battle. The board
 * side swaps, adds and removes entries; the fight start then gives melee units their targets and
 * sets the ranged ones shooting. In battle, each removal through remove_from_active tests whether
 * the side is empty, and an empty side ends the match for both armies. The same code serves player
 * and enemy, told apart by side_, and reaches the other army through opponents(), which may be
 * null.
 */
#include "game/battle/army.h"

#include "game/battle/army_list.h"
#include "game/battle/army_orders.h"
#include "game/battle/enemies.h"
#include "game/battle/players.h"
#include "game/battle/monster.h"
#include "game/battle/warrior.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/scene.h"

namespace mf {

namespace {
// Logs once for each entry passed before the match: a unit in third place gives two lines, and a
// unit not in the list gives one per entry and removes nothing. It returns right after the erase,
// which invalidates the iterator.
template <class T>
void remove_logging_others(std::vector<Handle<T>>& list, const T* unit) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == unit) {
      list.erase(it);
      return;
    }
    Debug::log(Army::Names::kLogNone);
  }
}
}  // namespace

// Sets both script pointers whichever side the unit joins. With no opposing army the cast of a
// null pointer gives null, so that side's script is null.
void Army::enlist(Unit& unit) {
  unit.progress = progress;
  unit.hooks = hooks;
  Army* other = opponents();
  Army* players = side_ == Side::player ? this : other;
  Army* enemies = side_ == Side::player ? other : this;
  unit.players_script = dynamic_cast<Players*>(players);
  unit.enemies_script = dynamic_cast<Enemies*>(enemies);
}

Monster* Army::get_active_monster() const { return army::random_entry(list_active_monsters); }
Warrior* Army::get_active_warrior() const { return army::random_entry(list_active_warriors); }

// --- Board side ---

void Army::change(Family f, Unit* old_unit, Unit* replacement) {
  if (f == Family::melee)
    army::replace_first(list_active_monsters, dynamic_cast<Monster*>(old_unit), dynamic_cast<Monster*>(replacement));
  else
    army::replace_first(list_active_warriors, dynamic_cast<Warrior*>(old_unit), dynamic_cast<Warrior*>(replacement));
}

// Unlike remove_from_active, this does not test for an empty side, so taking the last unit off the
// board decides nothing.
void Army::remove_from_list(Family f, Unit* unit) {
  if (f == Family::melee) remove_logging_others(list_active_monsters, dynamic_cast<Monster*>(unit));
  else remove_logging_others(list_active_warriors, dynamic_cast<Warrior*>(unit));
}

// `f` must match the unit's real class, because the cast to the wrong one gives null.
void Army::add_to_list_active(Family f, Unit* unit) {
  if (f == Family::melee) list_active_monsters.emplace_back(dynamic_cast<Monster*>(unit));
  else list_active_warriors.emplace_back(dynamic_cast<Warrior*>(unit));
}

// --- Battle side ---

void Army::choose_for_fight_start() {
  Army* other = opponents();
  // A handle may no longer lead to a unit, so each is resolved and empty ones are skipped.
  for (auto& handle : list_active_monsters) {
    Monster* unit = handle.get();
    if (!unit) continue;
    if (side_ == Side::player) {
      if (NavMeshAgent* agent = unit->agent.get()) agent->set_enabled(true);
      // The player's melee units try the enemy's melee list first and turn to the ranged list only
      // when that gives false.
      if (other && !army::chase_random(*unit, other->list_active_monsters))
        army::chase_random(*unit, other->list_active_warriors);
    } else if (other) {
      // The enemy's melee units go for melee units only; should the player field none, they wait.
      army::chase_random(*unit, other->list_active_monsters);
    }
  }
  army::start_shooting(list_active_warriors);
}

void Army::choose_another_for_fight() {
  if (Army* other = opponents()) army::send_one(list_active_monsters, other->list_active_monsters);
}

void Army::remove_from_active(Family f, Unit* unit) {
  if (f == Family::melee) army::remove_first(list_active_monsters, dynamic_cast<Monster*>(unit));
  else army::remove_first(list_active_warriors, dynamic_cast<Warrior*>(unit));
  // Must follow the removal, or the last unit would still be counted and the match would go on.
  check_if_all_died();
}

void Army::check_if_all_died() {
  if (!list_active_warriors.empty() || !list_active_monsters.empty()) return;
  Match* m = match();
  // An empty side only counts while a match is running; otherwise nothing is stopped or decided.
  if (!m || !m->running()) return;
  Army* other = opponents();
  stop_all();
  if (other) other->stop_all();
  // The screen's win or lose flow follows the decision.
  m->decide(side_ == Side::player ? MatchResult::lost : MatchResult::won);
  // Comes after stop_all on the same army, so that the stop does not act on units that are already
  // cheering.
  if (other) other->win_animation();
  Debug::log(side_ == Side::player ? Names::kLogYouLose : Names::kLogYouWin);
}

void Army::stop_all() { army::stop_all(list_active_monsters); }

void Army::win_animation() { army::cheer(list_active_monsters, list_active_warriors); }

}  // namespace mf
