#pragma once
// The battle-side parts of the game scene's units: what a unit model needs to fight (nav-mesh
// agent, animator, health bar, coin text; a warrior's bow arrow and projectile pool). The board's
// model builder calls these for every unit model, of the board cells and of the level layouts.

#include "data/units_data.h"

namespace mf {

class Monster;
class Warrior;

inline constexpr int kProjectilePoolSize = 3;  // projectiles per warrior
inline constexpr float kMeleeStoppingDistance = 1.2f;  // world units; arrival counts from 2.0

// Call after the unit's fighting values and `is_enemy` are set.
void equip_monster_for_battle(Monster& unit, const MonsterStats& stats);
// `parts_made`: the model's parts exist, so its bow arrow can be taken now (else hold_bow_arrow
// after they are made).
void equip_warrior_for_battle(Warrior& unit, bool parts_made = true);
// The arrow the warrior shows in its bow while it draws: its model's own, or one of its own for a
// model without one.
void hold_bow_arrow(Warrior& unit);

}  // namespace mf
