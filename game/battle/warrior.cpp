#include "game/battle/warrior.h"

#include "game/battle/enemies.h"
#include "game/battle/health_bar.h"
#include "game/battle/monster.h"
#include "game/battle/players.h"
#include "game/battle/weapon.h"
#include "game/progress/progress.h"
#include "platform/animation.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace mf {

void Warrior::awake() {
  expose(Names::kActiveArrow, [this] { active_arrow(); });
  expose(Names::kFightArrow, [this] { fight_arrow(); });
  expose(Names::kPlaySoundEffect, [this] { play_sound_vfx(); });
}

void Warrior::start() {
  Unit::start();
  active = true;
  anim = get<Animator>();
  // The pool rests at the bow; the model was placed after its pool was made. Its arrows fly in
  // the warrior's match.
  for (auto& arrow : arrows) {
    GameObject* p = arrow.get();
    if (!p) continue;
    if (Weapon* w = p->get<Weapon>()) w->progress = progress;
    if (!p->active_self()) p->transform().set_position(transform().position() + Vec3(0.0f, kArrowRestHeight, 0.0f));
  }
}

void Warrior::update() {
  GameObject* opponent = target.get();
  GameObject* turning = opponent && game_running() ? &face(*opponent) : turn_.turning.get();
  if (turning) step_turn(*turning);
}

GameObject& Warrior::face(const GameObject& opponent) {
  // A player's model sits in its cell's holder, which is what turns.
  Transform* turning = is_enemy ? &transform() : transform().parent();
  if (!turning) turning = &transform();
  const Vec3 from = turning->position();
  Vec3 at = opponent.transform().position();
  at.y = from.y;
  GameObject& o = turning->object();
  if (turn_.turning.get() != &o) turn_.turning = o.handle();
  turn_.from = turning->rotation();
  // Once its victim stands and fights, the direction to it holds still: its heading is kept.
  const Vec3 direction = at - from;
  if (!aim_.known || !same_bits(direction, aim_.direction))
    aim_ = {direction, constrained_heading(direction, AxisConstraint::Y), true};
  turn_.radians = constrained_turn_to_heading(turn_.from, aim_.heading, AxisConstraint::Y);
  turn_.elapsed = 0;
  return o;
}

void Warrior::step_turn(GameObject& turning) {
  turn_.elapsed += static_cast<double>(Time::delta_time());
  // A turn of whole frames ends in its last frame, as tweens do.
  const bool done = turn_.elapsed + 1e-6 >= kWarriorTurnSeconds;
  const float f = done ? 1.0f : ease(Ease::OutQuad, static_cast<float>(turn_.elapsed / kWarriorTurnSeconds));
  turning.transform().set_rotation(glm::normalize(glm::angleAxis(turn_.radians * f, kUp) * turn_.from));
  if (done) turn_.turning = {};
}

void Warrior::active_arrow() {
  if (GameObject* arrow = arrow_animation.get()) arrow->set_active(true);
}

void Warrior::play_sound_vfx() { sound_of(hooks).play_effect("worriorpunch"); }

// Melee units first, then ranged ones. The player's warriors log the melee unit they aim at, as
// a detail line: one a shot.
GameObject* Warrior::pick_victim() const {
  Army* opponents = opposing_army();
  if (!opponents) return nullptr;
  if (Monster* m = opponents->get_active_monster()) {
    if (!is_enemy) Debug::detail(m->object().name);
    return &m->object();
  }
  if (Warrior* w = opponents->get_active_warrior()) return &w->object();
  return nullptr;
}

void Warrior::fight_arrow() {
  // A dead warrior's "die" ends its shot events; this guards a last event of the same frame.
  if (!active) return;
  sound_of(hooks).play_interface("arrow");
  GameObject* victim = pick_victim();
  if (!victim) {
    Debug::log(Names::kLogFinishGame);
    if (!is_enemy) {
      if (Army* own = own_army())
        for (auto& w : own->list_active_warriors)
          if (w) w->animate(Unit::Names::kStateWin);
      if (Army* opponents = opposing_army())
        for (auto& w : opponents->list_active_warriors)
          if (w) w->animate(Unit::Names::kStateDie);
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

}  // namespace mf
