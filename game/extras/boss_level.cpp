/*
 * Turns the strongest unit of a placed layout into its boss and shows that boss's health while it
 * stands. The choice is made on kinds alone, through indices that count monsters first and
 * warriors after them; those indices then lead back to the units to scale, restyle or remove. The
 * screen part is handed the boss once and from then on reads its health in update, for the bar and
 * for the state dump.
 */
#include "game/extras/boss_level.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "game/battle/coin_text.h"
#include "game/battle/manage_level.h"
#include "game/battle/monster.h"
#include "game/battle/warrior.h"
#include "game/extras/enemy_strength.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace mf::extras {

namespace {

// The boss glows a deep red and darkens a little: a look no ordinary kind has.
void boss_look(GameObject& boss) {
  for (MeshRenderer* r : boss.get_all_in_children<MeshRenderer>(true)) {
    for (auto& m : r->materials) {
      if (!m) continue;
      auto own = std::make_shared<Material>(*m);  // materials are shared between units of a kind
      // Three quarters of the old colour plus a red share, with alpha kept: white (1, 1, 1)
      // becomes (1, 0.75, 0.8).
      own->color = Vec4(Vec3(own->color) * 0.75f + Vec3(0.25f, 0.0f, 0.05f), own->color.a);
      own->emissive = Vec4(0.35f, 0.04f, 0.08f, 0.0f);
      own->set_float("_Rim", 0.8f);
      m = std::move(own);
    }
  }
}

}  // namespace

// Only health and escort can come from the layout; size and damage keep their defaults.
BossTuning boss_tuning(const LevelLayout& layout) {
  BossTuning tuning;
  if (layout.boss_health) tuning.health_times = static_cast<float>(*layout.boss_health);
  if (layout.escort_dropped) tuning.escort_dropped = *layout.escort_dropped;
  return tuning;
}

BossPick pick_boss(std::span<const int> monsters, std::span<const int> warriors, int escort_dropped) {
  const int count = static_cast<int>(monsters.size() + warriors.size());
  const int first_warrior = static_cast<int>(monsters.size());
  auto kind = [&](int i) {
    return i < first_warrior ? monsters[static_cast<std::size_t>(i)] : warriors[static_cast<std::size_t>(i - first_warrior)];
  };
  // The strict comparison keeps the first of equal kinds; an empty range gives -1.
  auto strongest = [&](int from, int to) {
    int best = -1;
    for (int i = from; i < to; ++i)
      if (best < 0 || kind(i) > kind(best)) best = i;
    return best;
  };
  BossPick pick;
  // Example: monsters {2, 3}, warriors {3, 1}, two to drop. Index 1 (monster, kind 3) ties with
  // index 2 (warrior, kind 3) and becomes the boss. Index 3 (kind 1) is dropped first, then index
  // 0 (kind 2).
  const int monster = strongest(0, first_warrior), warrior = strongest(first_warrior, count);
  pick.boss = monster >= 0 && (warrior < 0 || kind(monster) >= kind(warrior)) ? monster : warrior;
  if (pick.boss < 0) return pick;
  std::vector<bool> gone(static_cast<std::size_t>(count), false);
  // Marking the boss as gone keeps it from being picked as its own escort's weakest.
  gone[static_cast<std::size_t>(pick.boss)] = true;
  for (int n = 0; n < escort_dropped; ++n) {
    int weakest = -1;
    auto consider = [&](int from, int to) {
      for (int i = from; i < to; ++i)
        if (!gone[static_cast<std::size_t>(i)] && (weakest < 0 || kind(i) < kind(weakest))) weakest = i;
    };
    // Warriors are looked at first and a monster must be strictly weaker to replace one, so a tie
    // drops the warrior.
    consider(first_warrior, count);
    consider(0, first_warrior);
    // With fewer others than escort_dropped, all of them go and the boss stands alone.
    if (weakest < 0) break;
    gone[static_cast<std::size_t>(weakest)] = true;
    pick.dropped.push_back(weakest);
  }
  return pick;
}

GameObject* make_boss(GameObject& root, const BossTuning& tuning) {
  ManageLevel* level = root.get<ManageLevel>();
  if (!level) return nullptr;
  // The picked indices refer to this array, not to the level's lists: empty handles are skipped
  // here, and the lists shrink during the removal below. The kinds must be pushed in step with the
  // units, monsters before warriors.
  std::vector<Unit*> units;
  std::vector<int> monster_kinds, warrior_kinds;
  for (auto& h : level->list_monster)
    if (Monster* m = h.get()) {
      units.push_back(m);
      monster_kinds.push_back(m->kind);
    }
  for (auto& h : level->list_warrior)
    if (Warrior* w = h.get()) {
      units.push_back(w);
      warrior_kinds.push_back(w->kind);
    }
  const BossPick pick = pick_boss(monster_kinds, warrior_kinds, tuning.escort_dropped);
  if (pick.boss < 0) return nullptr;
  Unit& chosen = *units[static_cast<std::size_t>(pick.boss)];
  scale_fighting_values(chosen, tuning.health_times, tuning.damage_times);
  GameObject* boss = &chosen.object();
  // The escort is the layout less its weakest units: the boss takes their place.
  for (int i : pick.dropped) {
    GameObject* victim = &units[static_cast<std::size_t>(i)]->object();
    // The victim leaves the lists before it is destroyed, so the level keeps no handle to it.
    // Empty handles are swept out in the same pass.
    std::erase_if(level->list_monster, [&](auto& h) { return !h || &h->object() == victim; });
    std::erase_if(level->list_warrior, [&](auto& h) { return !h || &h->object() == victim; });
    destroy(*victim);
  }
  boss->name = "boss";
  boss->transform().local_scale = boss->transform().local_scale * tuning.scale;
  boss_look(*boss);
  return boss;
}

void keep_coin_texts_out_of(GameObject& layout_root, GameObject& bar) {
  ManageLevel* level = layout_root.get<ManageLevel>();
  RectTransform* area = bar.get<RectTransform>();
  if (!level || !area) return;
  auto keep_out = [area](Unit* u) {
    if (u) u->text_pref = keeping_out_of(std::move(u->text_pref), {Handle<RectTransform>(area)});
  };
  for (auto& h : level->list_monster) keep_out(h.get());
  for (auto& h : level->list_warrior) keep_out(h.get());
}

void BossScreen::awake() {
  // Without a boss object the entry is null; a boss at zero health that still exists is listed
  // with standing false.
  section_ = Automation::add_dump_section([this](Json& out) {
    int health = 0, max_health = 0;
    bool standing = boss_health(health, max_health);
    out["boss"] = boss_ ? Json{{"health", health}, {"max_health", max_health}, {"standing", standing}} : Json();
  });
}

void BossScreen::on_destroy() { Automation::remove_dump_section(section_); }

void BossScreen::set_boss(GameObject* boss) {
  boss_ = boss ? boss->handle() : Handle<GameObject>();
  if (GameObject* b = banner.get()) b->set_active(boss != nullptr);
  // Unscaled time keeps the banner's stay the same whatever the game-time rate is.
  banner_until_ = Time::unscaled_time() + banner_seconds;
}

// The two outputs are left untouched when there is no boss or it has no Unit, so callers set them
// to zero first.
bool BossScreen::boss_health(int& health, int& max_health) const {
  GameObject* boss = boss_.get();
  if (!boss) return false;
  const Unit* unit = boss->get<Unit>();
  if (!unit) return false;
  health = unit->health;
  max_health = unit->max_health;
  return health > 0;
}

void BossScreen::update() {
  int health = 0, max_health = 0;
  bool standing = boss_health(health, max_health);
  if (GameObject* b = bar.get(); b && b->active_self() != standing) b->set_active(standing);
  // The fill is health over maximum, 75 of 150 giving 0.5. A zero maximum gives an empty bar
  // instead of a division by zero.
  if (Image* fill = bar_fill.get(); fill && standing)
    fill->fill_amount = max_health > 0 ? std::clamp(static_cast<float>(health) / static_cast<float>(max_health), 0.0f, 1.0f) : 0.0f;
  GameObject* b = banner.get();
  if (!b || !b->active_self()) return;
  const GameObject* control = game_control.get();
  bool fighting = control && !control->active_self();
  // Whichever comes first hides the banner: the fight or the deadline. Without game_control only
  // the deadline does.
  if (fighting || Time::unscaled_time() >= banner_until_) b->set_active(false);
}

}  // namespace mf::extras
