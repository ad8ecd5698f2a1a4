/*
 * Holds what both unit families share: finding the two armies, the match check, animation changes
 * and death. Damage arrives through decrease_health, which runs the whole death sequence in the
 * same call once health is 0 or less.
 */
#include "game/battle/unit.h"

#include "game/battle/enemies.h"
#include "game/battle/health_bar.h"
#include "game/battle/players.h"
#include "game/progress/progress.h"
#include "platform/animation.h"
#include "platform/log.h"

namespace mf {

void Unit::start() {
  max_health = health;
}

Army* Unit::own_army() const {
  if (is_enemy) return enemies_script.get();
  return players_script.get();
}

Army* Unit::opposing_army() const {
  if (is_enemy) return players_script.get();
  return enemies_script.get();
}

bool Unit::game_running() const {
  Progress* p = progress.get();
  return p && p->match().running();
}

void Unit::animate(std::string_view name) {
  // current_anim starts as "idle", so a first request for "idle" plays nothing.
  if (name == current_anim) return;
  if (Animator* a = anim.get()) a->play(name);
  current_anim = std::string(name);
}

void Unit::decrease_health(std::int32_t amount) {
  health -= amount;
  if (!show_health(health, max_health, bar_field, health_canvas)) return;
  // Cleared before the army and on_death are called, so both already find a dead unit.
  active = false;
  if (GameObject* marks = team_marks.get()) marks->set_active(false);
  if (!is_enemy && family_ == Family::ranged) Debug::log(Names::kLogRangedRemoved);
  if (Army* army = own_army()) army->remove_from_active(family_, this);
  on_death();
  animate(Names::kStateDie);
}

}  // namespace mf
