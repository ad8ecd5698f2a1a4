/*
 * Runs the enemy side of a fight on top of the shared list and order helpers. Orders read the
 * opposing list through Players_script and are skipped when it is empty. Each removal ends in the
 * check that can decide the match as won.
 */
#include "game/battle/enemies.h"

#include "game/battle/army_list.h"
#include "game/battle/army_orders.h"
#include "game/battle/players.h"
#include "game/battle/monster.h"
#include "game/battle/warrior.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace mf {

void Enemies::start() {
  if (!progress) progress = find_object_of_type<Progress>(true);
}

Monster* Enemies::get_active_monster() const { return army::random_entry(list_active_monsters); }
Warrior* Enemies::get_active_warrior() const { return army::random_entry(list_active_warriors); }

// --- Battle side ---

void Enemies::choose_player_for_fight_start() {
  Players* players = Players_script.get();
  // Every unit draws its own target, so several may chase the same one.
  for (auto& handle : list_active_monsters) {
    Monster* unit = handle.get();
    // The board never fields an army without a melee unit; should one come anyway, the enemy's
    // melee units simply wait.
    if (unit && players) army::chase_random(*unit, players->list_active_monsters);
  }
  army::start_shooting(list_active_warriors);
}

void Enemies::choose_another_player_for_fight() {
  if (Players* players = Players_script.get()) army::send_one(list_active_monsters, players->list_active_monsters);
}

// Only one entry goes: a unit listed twice leaves one behind, and the army does not count as
// empty. The check runs even if nothing was removed.
void Enemies::remove_from_active_monsters(Monster* unit) {
  army::remove_first(list_active_monsters, unit);
  check_if_all_enemies_died();
}

void Enemies::remove_from_active_warriors(Warrior* unit) {
  army::remove_first(list_active_warriors, unit);
  check_if_all_enemies_died();
}

void Enemies::check_if_all_enemies_died() {
  if (!list_active_warriors.empty() || !list_active_monsters.empty()) return;
  Match* m = match();
  // A match no longer running is left alone, so a late removal cannot decide it again.
  if (!m || !m->running()) return;
  stop_all_enemies();
  Players* players = Players_script.get();
  if (players) players->stop_all_players();
  m->decide(MatchResult::won);  // raises the level; the screen's win flow
  if (players) players->win_animation();
  Debug::log("you win");
}

void Enemies::stop_all_enemies() { army::stop_all(list_active_monsters); }

void Enemies::win_animation() { army::cheer(list_active_monsters, list_active_warriors); }

}  // namespace mf
