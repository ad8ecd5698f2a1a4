/*
 * Runs a melee unit as a cycle of chase and strike. set_destination starts a chase by switching
 * the agent on; update keeps the path on the moving target and, once in reach, switches the agent
 * off and starts the fighting routine. That routine strikes until one side dies and, after a kill,
 * picks the next target, which hands the unit back to update. The fight flag tells which of the
 * two is driving.
 */
#include "game/battle/monster.h"

#include "game/battle/coin_text.h"
#include "game/battle/enemies.h"
#include "game/battle/players.h"
#include "game/battle/warrior.h"
#include "game/progress/progress.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/navigation.h"

namespace mf {

namespace {
void set_agent(const Handle<NavMeshAgent>& agent, bool on) {
  if (NavMeshAgent* a = agent.get()) a->set_enabled(on);
}
}  // namespace

void Monster::start() {
  Unit::start();
  if (!agent) agent = get<NavMeshAgent>();
  if (!anim) anim = get<Animator>();
  set_agent(agent, false);
}

void Monster::set_destination(GameObject& t) {
  set_agent(agent, true);
  animate(Unit::Names::kStateRun);
  target = t.handle();
  if (NavMeshAgent* a = agent.get()) a->set_destination(t.transform().position());
}

void Monster::update() {
  NavMeshAgent* a = agent.get();
  if (!game_running() || !a || !a->has_path()) return;

  Army* opponents = opposing_army();
  if (opponents) opponents->check_if_all_died();
  if (is_enemy) {
    // An enemy melee unit whose melee opponent died chases another one.
    Monster* chased = target ? target->get<Monster>() : nullptr;
    if (chased && !chased->active) {
      if (Monster* next = opponents ? opponents->get_active_monster() : nullptr) set_destination(next->object());
      else Debug::log(Names::kLogFinish);
    }
  } else if (target && target->get<Warrior>()) {
    // The player's melee units go for melee opponents whenever there is one.
    if (Monster* next = opponents ? opponents->get_active_monster() : nullptr) set_destination(next->object());
    else Debug::log(Names::kLogFinish);
  }

  a = agent.get();
  if (!a || !a->has_path() || !target) return;
  // Setting fight before the routine starts keeps later frames from launching a second one, which
  // would double the strikes.
  if (!fight && a->remaining_distance_below(kMeleeReach)) {
    fight = true;
    Debug::log(Names::kLogReached);
    set_agent(agent, false);
    start_routine(fighting(target));
  } else if (!fight) {
    // The agent heads for a fixed point, so the destination is renewed each frame to track a
    // walking target.
    a->set_destination(target->transform().position());
  }
}

// With damage 40, an interval of 1 and a victim at 100 health, strikes at 1, 2 and 3 seconds leave
// 60, 20 and -20, and the third ends the routine.
Routine Monster::fighting(Handle<GameObject> opponent) {
  animate(Unit::Names::kStateHit);
  Debug::log(Names::kLogHit);
  co_await wait_seconds(time_between_hit);
  while (true) {
    GameObject* o = opponent.get();
    if (Unit* victim = o ? o->get<Unit>() : nullptr) {
      if (!active) co_return;
      Debug::log(Names::kLogInReach);
      if (victim->active) {
        victim->decrease_health(damage);
        // A melee hit pays only when it lands on a melee unit.
        if (!is_enemy && victim->family() == Family::melee) instantiate_text_coin(*o, victim->text_pref);
      }
      // Also reached when another unit killed the victim during the wait: no hit is dealt or paid
      // then, but the chase still moves on.
      if (!victim->active) {
        retarget_after_kill();
        victim->animate(Unit::Names::kStateDie);
        fight = false;
        co_return;
      }
    }
    if (!fight || !active) co_return;
    co_await wait_seconds(time_between_hit);
  }
}

void Monster::retarget_after_kill() {
  Army* opponents = opposing_army();
  Unit* next = nullptr;
  if (opponents) {
    // A ranged unit is chosen only when no active melee unit is found.
    next = opponents->get_active_monster();
    if (!next) next = opponents->get_active_warrior();
  }
  if (next) set_destination(next->object());
  else Debug::log(Names::kLogFinish);
}

void Monster::on_death() { set_agent(agent, false); }

void Monster::instantiate_text_coin(GameObject& at, const Template& text) {
  pay_hit_coins(at, text, hit_coin, progress ? &progress->match() : nullptr);
}

}  // namespace mf
