#include "game/battle/warrior.h"

#include "game/battle/enemies.h"
#include "game/battle/health_bar.h"
#include "game/battle/monster.h"
#include "game/battle/players.h"
#include "game/battle/weapon.h"
#include "game/progress/progress.h"
#include "game/hooks/sound_hooks.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace mf {

void Warrior::awake() {
  expose("active_arrow", [this] { active_arrow(); });
  expose("fight_arrow", [this] { fight_arrow(); });
  expose("Play_Sound_VFX", [this] { Play_Sound_VFX(); });
}

void Warrior::start() {
  active = true;
  anim = get<Animator>();
  max_health = health;
  progress = find_object_of_type<Progress>(true);
  enemies_script = find_object_of_type<Enemies>(true);
  Players_script = find_object_of_type<Players>(true);
  // The pool rests at the bow; the model was placed after its pool was made.
  for (auto& arrow : arrows)
    if (GameObject* p = arrow.get(); p && !p->active_self())
      p->transform().set_position(transform().position() + Vec3(0.0f, kArrowRestHeight, 0.0f));
}

bool Warrior::game_running() const {
  Progress* p = progress.get();
  return p && p->match().running();
}

void Warrior::update() {
  if (GameObject* opponent = target.get(); opponent && game_running()) face(*opponent);
  step_turn();
}

void Warrior::face(const GameObject& opponent) {
  // A player's model sits in its cell's holder, which is what turns.
  Transform* turning = is_enemy ? &transform() : transform().parent();
  if (!turning) turning = &transform();
  Vec3 at = opponent.transform().position();
  at.y = turning->position().y;
  turn_.turning = turning->object().handle();
  turn_.from = turning->rotation();
  turn_.radians = constrained_turn(turn_.from, at - turning->position(), AxisConstraint::Y);
  turn_.elapsed = 0;
}

void Warrior::step_turn() {
  GameObject* turning = turn_.turning.get();
  if (!turning) return;
  turn_.elapsed += static_cast<double>(Time::delta_time());
  // A turn of whole frames ends in its last frame, as tweens do.
  const bool done = turn_.elapsed + 1e-6 >= kWarriorTurnSeconds;
  const float f = done ? 1.0f : ease(Ease::OutQuad, static_cast<float>(turn_.elapsed / kWarriorTurnSeconds));
  turning->transform().set_rotation(glm::normalize(glm::angleAxis(turn_.radians * f, kUp) * turn_.from));
  if (done) turn_.turning = {};
}

void Warrior::animate_warrior(std::string_view name) {
  if (name == current_anim) return;
  if (Animator* a = anim.get()) a->play(name);
  current_anim = std::string(name);
}

void Warrior::active_arrow() {
  if (GameObject* arrow = arrow_animation.get()) arrow->set_active(true);
}

void Warrior::Play_Sound_VFX() { sound_hooks::GlobalAudioPlayer_PlaySFX("worriorpunch"); }

GameObject* Warrior::pick_victim() const {
  if (is_enemy) {
    Players* players = Players_script.get();
    if (!players) return nullptr;
    if (Monster* m = players->get_active_monster()) return &m->object();
    if (Warrior* w = players->get_active_warrior()) return &w->object();
    return nullptr;
  }
  Enemies* enemies = enemies_script.get();
  if (!enemies) return nullptr;
  if (Monster* m = enemies->get_active_monster()) {
    Debug::log(m->object().name);
    return &m->object();
  }
  if (Warrior* w = enemies->get_active_warrior()) return &w->object();
  return nullptr;
}

void Warrior::fight_arrow() {
  // A dead warrior's "die" ends its shot events; this guards a last event of the same frame.
  if (!active) return;
  sound_hooks::SoundManager_Play("arrow");
  GameObject* victim = pick_victim();
  if (!victim) {
    Debug::log("finish game, warrior -> player");
    if (!is_enemy) {
      if (Players* players = Players_script.get())
        for (auto& w : players->list_active_warriors)
          if (w) w->animate_warrior("win");
      if (Enemies* enemies = enemies_script.get())
        for (auto& w : enemies->list_active_warriors)
          if (w) w->animate_warrior("die");
    }
    return;
  }
  launch(*victim);
}

void Warrior::launch(GameObject& victim) {
  target = victim.handle();
  if (GameObject* arrow = arrow_animation.get()) arrow->set_active(false);
  if (arrows.empty()) return;
  if (current_arrow_index < 0 || current_arrow_index >= static_cast<std::int32_t>(arrows.size())) current_arrow_index = 0;
  if (GameObject* projectile = arrows[static_cast<std::size_t>(current_arrow_index)].get()) {
    projectile->set_active(true);
    if (Weapon* weapon = projectile->get<Weapon>()) {
      weapon->enemy = victim.handle();
      weapon->damage = damage;
      weapon->hit_coin = hit_coin;
      weapon->is_enemy = is_enemy;
      weapon->start_follow();
    }
  }
  current_arrow_index = (current_arrow_index + 1) % static_cast<std::int32_t>(arrows.size());
}

void Warrior::decrease_health(std::int32_t amount) {
  health -= amount;
  if (!show_health(health, max_health, bar_field, canvas_parrent)) return;
  active = false;
  if (is_enemy) {
    if (Enemies* enemies = enemies_script.get()) enemies->remove_from_active_warriors(this);
  } else {
    Debug::log("warr remove");
    if (Players* players = Players_script.get()) players->remove_from_active_warriors(this);
  }
  animate_warrior("die");
}

}  // namespace mf
