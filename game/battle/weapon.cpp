#include "game/battle/weapon.h"

#include "game/battle/coin_text.h"
#include "game/battle/unit.h"
#include "game/progress/progress.h"
#include "platform/log.h"
#include "platform/time.h"

namespace mf {

void Weapon::start() {
  first_pos = transform().position();
}

bool Weapon::game_running() const {
  Progress* p = progress.get();
  return p && p->match().running();
}

void Weapon::start_follow() {
  Debug::log(Names::kLogStartFollow);
  is_active = true;
}

void Weapon::update() {
  if (!is_active) return;
  GameObject* victim = enemy.get();
  if (!victim) {
    // Nothing to fly to any more: back to the pool.
    rest();
    return;
  }
  const Vec3 aim = victim->transform().position();
  // Moving the arrow changes its own local position only, so its parent's matrices hold for the
  // whole step: asked once, they give what position() and set_position() work out of them.
  Transform& own = transform();
  const Transform* parent = own.parent();
  const Mat4 to_world = parent ? parent->local_to_world() : Mat4(1.0f);
  const auto world = [&] { return parent ? Vec3(to_world * Vec4(own.local_position, 1.0f)) : own.local_position; };
  const Vec3 next = move_towards(world(), aim, kProjectileSpeed * Time::delta_time());
  own.local_position = parent ? Vec3(parent->world_to_local() * Vec4(next, 1.0f)) : next;
  if (!game_running()) {
    is_active = false;
    object().set_active(false);
  } else if (glm::distance(world(), aim) <= kProjectileReach) {
    on_reached();
  }
}

void Weapon::on_reached() {
  if (game_running()) {
    if (!is_active) return;
    Debug::log(Names::kLogReached);
    GameObject* victim = enemy.get();
    // A projectile pays on a victim of either family.
    if (Unit* unit = victim ? victim->get<Unit>() : nullptr) {
      if (unit->active) unit->decrease_health(damage);
      if (!is_enemy) instantiate_text_coin(unit->text_pref);
    }
  }
  rest();
}

void Weapon::rest() {
  transform().set_position(first_pos);
  object().set_active(false);
  is_active = false;
}

void Weapon::instantiate_text_coin(const Template& text) {
  if (GameObject* victim = enemy.get()) pay_hit_coins(*victim, text, hit_coin, progress ? &progress->match() : nullptr);
}

}  // namespace mf
