// The level layouts: one template per level, placing the enemy ranks and their ManageLevel.
#include "game/battle/manage_level.h"
#include "game/battle/monster.h"
#include "game/battle/warrior.h"
#include "game/extras/enemy_strength.h"
#include "scenes/game/game_scene_layout.h"
#include "scenes/game/game_scene_parts.h"
#include "scenes/game/level_trials.h"

namespace mf {

namespace {
// Enemy units face the board (-z).
const Quat kFacingBoard = quat_from_euler({0.0f, 180.0f, 0.0f});
}  // namespace

// Turns level layouts into deferred builders, one per layout and in the same order. Running a
// template on its root adds the ManageLevel and the LayoutPlan there, fills the plan with boss
// tuning and strength figures, then builds the melee and ranged ranks as enemy units and lists
// each one with the manager. No unit is created until a template is run.
std::vector<Template> level_templates(const std::vector<LevelLayout>& levels, const UnitCatalogue& units) {
  std::vector<Template> templates;
  templates.reserve(levels.size());
  // An empty list gives 0, since back() needs at least one element.
  const double last = levels.empty() ? 0.0 : layout_strength(levels.back(), units);
  for (const LevelLayout& layout : levels) {
    // Captured by value: the template runs after this call has returned, when the loop's
    // references may no longer be valid.
    templates.push_back([layout, units, last](GameObject& root) {
      Scene& scene = root.scene();
      auto& manager = root.add<ManageLevel>();
      auto& plan = root.add<extras::LayoutPlan>();
      plan.boss = extras::boss_tuning(layout);
      plan.strength = layout_strength(layout, units);
      plan.boss_strength = boss_level_strength(layout, units);
      plan.last_strength = last;
      int count = static_cast<int>(layout.monsters.size());
      for (int i = 0; i < count; ++i) {
        auto& unit = add_monster_model(scene, root, layout.monsters[static_cast<std::size_t>(i)], units, true);
        unit.object().name = "enemy_monster_" + std::to_string(i);
        // The rank is centred on x = 0 from its own count: three units stand at -1.7, 0 and 1.7.
        unit.transform().local_position = game_layout::rank_position(i, count, game_layout::kEnemyFrontZ);
        unit.transform().local_rotation = kFacingBoard;
        manager.list_monster.emplace_back(&unit);
      }
      count = static_cast<int>(layout.warriors.size());
      for (int i = 0; i < count; ++i) {
        auto& unit = add_warrior_model(scene, root, layout.warriors[static_cast<std::size_t>(i)], units, true);
        unit.object().name = "enemy_warrior_" + std::to_string(i);
        unit.transform().local_position = game_layout::rank_position(i, count, game_layout::kEnemyBackZ);
        unit.transform().local_rotation = kFacingBoard;
        manager.list_warrior.emplace_back(&unit);
      }
    });
  }
  return templates;
}

}  // namespace mf
