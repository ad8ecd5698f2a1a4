#include "game/battle/monster.h"

#include "game/battle/coin_text.h"
#include "game/battle/enemies.h"
#include "game/battle/health_bar.h"
#include "game/battle/players.h"
#include "game/battle/warrior.h"
#include "game/progress/progress.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/ui.h"

namespace mf {

namespace {
void set_agent(const Handle<NavMeshAgent>& agent, bool on) {
  if (NavMeshAgent* a = agent.get()) a->set_enabled(on);
}
}  // namespace

void Monster::start() {
  max_health = health;
  progress = find_object_of_type<Progress>(true);
  enemies_script = find_object_of_type<Enemies>(true);
  Players_script = find_object_of_type<Players>(true);
  if (!agent) agent = get<NavMeshAgent>();
  if (!anim) anim = get<Animator>();
  set_agent(agent, false);
}

bool Monster::game_running() const {
  Progress* p = progress.get();
  return p && p->match().running();
}

void Monster::animate_monster(std::string_view name) {
  if (name == current_anim) return;
  if (Animator* a = anim.get()) a->play(name);
  current_anim = std::string(name);
}

void Monster::set_destination(GameObject& t) {
  set_agent(agent, true);
  animate_monster("run");
  target = t.handle();
  if (NavMeshAgent* a = agent.get()) a->set_destination(t.transform().position());
}

void Monster::update() {
  NavMeshAgent* a = agent.get();
  if (!game_running() || !a || !a->has_path()) return;

  if (is_enemy) {
    Players* players = Players_script.get();
    if (players) players->check_if_all_players_died();
    Monster* chased = target ? target->get<Monster>() : nullptr;
    if (chased && !chased->active) {
      if (Monster* next = players ? players->get_active_monster() : nullptr) set_destination(next->object());
      else Debug::log("finish");
    }
  } else {
    Enemies* enemies = enemies_script.get();
    if (enemies) enemies->check_if_all_enemies_died();
    // The player's melee units go for melee opponents whenever there is one.
    if (target && target->get<Warrior>()) {
      if (Monster* next = enemies ? enemies->get_active_monster() : nullptr) set_destination(next->object());
      else Debug::log("finish");
    }
  }

  a = agent.get();
  if (!a || !a->has_path() || !target) return;
  float d = a->remaining_distance();
  if (d < kMeleeReach && !fight) {
    fight = true;
    Debug::log("reached");
    set_agent(agent, false);
    start_routine(fighting(target));
  } else if (!fight) {
    a->set_destination(target->transform().position());
  }
}

Routine Monster::fighting(Handle<GameObject> opponent) {
  animate_monster("hit");
  Debug::log("hit");
  co_await wait_seconds(time_between_hit);
  while (true) {
    GameObject* o = opponent.get();
    if (Monster* m = o ? o->get<Monster>() : nullptr) {
      if (!active) co_return;
      Debug::log("in");
      if (m->active) {
        m->decrease_health(damage);
        if (!is_enemy) instantiate_text_coin(*o, m->text_pref);
      }
      if (!m->active) {
        retarget_after_kill();
        m->animate_monster("die");
        fight = false;
        co_return;
      }
    } else if (Warrior* w = o ? o->get<Warrior>() : nullptr) {
      if (!active) co_return;
      Debug::log("in");
      if (w->active) w->decrease_health(damage);
      if (!w->active) {
        retarget_after_kill();
        w->animate_warrior("die");
        fight = false;
        co_return;
      }
    }
    if (!fight || !active) co_return;
    co_await wait_seconds(time_between_hit);
  }
}

void Monster::retarget_after_kill() {
  Monster* next_monster = nullptr;
  Warrior* next_warrior = nullptr;
  if (is_enemy) {
    if (Players* players = Players_script.get()) {
      next_monster = players->get_active_monster();
      if (!next_monster) next_warrior = players->get_active_warrior();
    }
  } else if (Enemies* enemies = enemies_script.get()) {
    next_monster = enemies->get_active_monster();
    if (!next_monster) next_warrior = enemies->get_active_warrior();
  }
  if (next_monster) set_destination(next_monster->object());
  else if (next_warrior) set_destination(next_warrior->object());
  else Debug::log("finish");
}

void Monster::decrease_health(std::int32_t amount) {
  health -= amount;
  if (!show_health(health, max_health, bar_field, canvas_parrent)) return;
  active = false;
  if (is_enemy) {
    if (Enemies* enemies = enemies_script.get()) enemies->remove_from_active_monsters(this);
  } else if (Players* players = Players_script.get()) {
    players->remove_from_active_monsters(this);
  }
  set_agent(agent, false);
  animate_monster("die");
}

void Monster::instantiate_text_coin(GameObject& at, const Template& text) { pay_hit_coins(at, text, hit_coin, progress ? &progress->match() : nullptr); }

}  // namespace mf
