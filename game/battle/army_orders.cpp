/*
 * Turns an army's lists into unit orders: agents off, animation states, or a walk towards a
 * randomly drawn opponent. It keeps no state, and list entries whose handle is empty are passed
 * over.
 */
#include "game/battle/army_orders.h"

#include "game/battle/army_list.h"
#include "game/battle/monster.h"
#include "game/battle/warrior.h"
#include "platform/navigation.h"

namespace mf::army {

void stop_all(const std::vector<Handle<Monster>>& monsters) {
  for (auto& m : monsters)
    if (m)
      if (NavMeshAgent* agent = m->agent.get()) agent->set_enabled(false);
}

void cheer(const std::vector<Handle<Monster>>& monsters, const std::vector<Handle<Warrior>>& warriors) {
  for (auto& m : monsters)
    if (m) m->animate(Unit::Names::kStateWin);
  for (auto& w : warriors)
    if (w) w->animate(Unit::Names::kStateWin);
}

void start_shooting(const std::vector<Handle<Warrior>>& warriors) {
  for (auto& w : warriors)
    if (w) w->animate(Unit::Names::kStateHit);
}

// False also comes back when the drawn entry's handle is empty, even if other entries are live;
// there is no second draw.
bool chase_random(Monster& unit, const std::vector<Handle<Monster>>& opponents) {
  Monster* opponent = random_entry(opponents);
  if (!opponent) return false;
  unit.set_destination(opponent->object());
  return true;
}

bool chase_random(Monster& unit, const std::vector<Handle<Warrior>>& opponents) {
  Warrior* opponent = random_entry(opponents);
  if (!opponent) return false;
  unit.set_destination(opponent->object());
  return true;
}

// Both lists are checked before drawing, so an empty side costs no random number.
void send_one(const std::vector<Handle<Monster>>& own, const std::vector<Handle<Monster>>& opponents) {
  if (own.empty() || opponents.empty()) return;
  if (Monster* unit = random_entry(own)) chase_random(*unit, opponents);
}

}  // namespace mf::army
