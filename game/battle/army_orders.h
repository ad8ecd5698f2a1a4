#pragma once
// Orders both armies give their units in the same way.

#include <vector>

#include "platform/handle.h"

namespace mf {

class Monster;
class Warrior;

namespace army {

// Switches off every melee unit's nav-mesh agent.
void stop_all(const std::vector<Handle<Monster>>& monsters);
// "win" on every melee unit, then on every ranged unit.
void cheer(const std::vector<Handle<Monster>>& monsters, const std::vector<Handle<Warrior>>& warriors);
// Every ranged unit starts its "hit" animation, which drives its shots.
void start_shooting(const std::vector<Handle<Warrior>>& warriors);
// Sends `unit` walking to a random entry of `opponents`; false (and nothing) if it is empty.
bool chase_random(Monster& unit, const std::vector<Handle<Monster>>& opponents);
bool chase_random(Monster& unit, const std::vector<Handle<Warrior>>& opponents);
// One random unit of `own` chases a random entry of `opponents`; nothing unless both exist.
void send_one(const std::vector<Handle<Monster>>& own, const std::vector<Handle<Monster>>& opponents);

}  // namespace army
}  // namespace mf
