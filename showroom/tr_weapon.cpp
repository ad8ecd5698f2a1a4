/*
 * Turns a call to `shot` or `fire` into a routine that shows the muzzle effects, casts an aim ray
 * and draws beams, sparks and enemy hits from its result. `cast_aim_ray` leaves that result in
 * `hit`, which `beam` and the routines read, so the cast has to come first. A single shot waits
 * briefly and casts once, while a burst casts anew in each frame for half a second.
 */
#include "showroom/tr_weapon.h"

#include "platform/random.h"
#include "platform/time.h"
#include "showroom/enemy.h"

namespace mf::showroom {

namespace {
void show(const Handle<GameObject>& o, bool shown) {
  if (o) o->set_active(shown);
}

Enemy* enemy_hit(const std::optional<RaycastHit>& hit) {
  if (!hit || !hit->object || hit->object->tag != "enemy") return nullptr;
  // The object hit may sit below the one that carries the Enemy, hence the search upwards.
  return hit->object->get_in_parent<Enemy>();
}
}  // namespace

void TrWeapon::start() { show(effects, false); }

void TrWeapon::shot() {
  ++shots_fired;
  start_routine(single_laser());
}

void TrWeapon::fire() {
  ++shots_fired;
  start_routine(multi_laser());
}

void TrWeapon::cast_aim_ray() {
  hit.reset();
  if (!fire_spot || !player) return;
  Ray ray{fire_spot->transform().position(), player->transform().forward()};
  hit = Physics::raycast(ray, Physics::kInfinity, aim_mask);
}

void TrWeapon::beam(const Template& kind) {
  if (!kind || !fire_spot) return;
  Vec3 muzzle = fire_spot->transform().position();
  GameObject* copy = nullptr;
  if (hit) {
    // The beam is placed at the hit point and faces back to the muzzle; at 10 units its z scale is
    // 3.9. A near-zero vector gives no direction, so the rotation then stays neutral.
    Vec3 back = muzzle - hit->point;
    Quat facing = glm::length(back) > 1e-5f ? look_rotation(back) : Quat(1, 0, 0, 0);
    copy = &scene().instantiate(kind, hit->point, facing, nullptr, "beam");
    copy->transform().local_scale = {1.0f, 1.0f, kBeamLengthPerUnit * glm::length(back)};
  } else {
    Quat facing = player ? player->transform().rotation() : Quat(1, 0, 0, 0);
    copy = &scene().instantiate(kind, muzzle, facing, nullptr, "beam");
    copy->transform().local_scale = {1.0f, 1.0f, kFreeBeamScale};
  }
  destroy(*copy, kBeamLifetime);
}

Routine TrWeapon::single_laser() {
  co_await wait_seconds(0.09f);
  show(effects, true);
  cast_aim_ray();
  if (hit) {
    if (sparks) scene().instantiate(sparks, hit->point, Quat(1, 0, 0, 0), nullptr, "sparks");
    beam(alt_laser);
    if (Enemy* target = enemy_hit(hit)) {
      ++enemy_hits;
      target->hit();
    }
  } else {
    beam(alt_laser);
  }
  co_await wait_seconds(0.125f);
  show(effects, false);
}

Routine TrWeapon::multi_laser() {
  float timer = 0;
  show(effects, true);
  while (timer < 0.5f) {
    cast_aim_ray();
    if (hit) {
      if (sparks) destroy(scene().instantiate(sparks, hit->point, Quat(1, 0, 0, 0), nullptr, "sparks"), 0.2f);
      // 1000 to 2000 is a quarter of the range, so about one frame in four draws a beam.
      if (Random::range(-2000.0f, 2000.0f) > 1000.0f) beam(laser);
      if (Enemy* target = enemy_hit(hit)) {
        ++enemy_hits;
        target->multi_hit();
      }
    } else if (Random::range(-2000.0f, 2000.0f) > 1000.0f) {
      beam(laser);
    }
    timer += Time::delta_time();
    co_await wait_frame();
  }
  show(effects, false);
}

}  // namespace mf::showroom
