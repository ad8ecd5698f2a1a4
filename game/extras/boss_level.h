#pragma once
// Boss levels: every tenth level (10, 20, 30, ... for ever, past the last layout too) the
// layout's strongest unit becomes a boss, bigger, with more health, in a look of its own, and the
// rest of the layout is its escort. A layout may set its own boss health and escort (data/levels.toml). A banner announces it
// before the fight and a bar at the top of the screen shows its health.

#include <span>
#include <vector>

#include "data/levels_data.h"
#include "platform/automation.h"
#include "platform/handle.h"
#include "platform/object.h"

namespace mf {
class Image;
class Label;
class Monster;
class Warrior;
}  // namespace mf

namespace mf::extras {

inline constexpr int kBossEvery = 10;

// `level` is the stored level (0 is the first): the tenth level is 9.
constexpr bool is_boss_level(int level) { return level >= 0 && level % kBossEvery == kBossEvery - 1; }

struct BossTuning {
  float scale = 1.7f;    // size of the model
  float health_times = 1.5f;  // times the unit's health
  int damage_times = 1;  // times its hit
  int escort_dropped = 4;  // the layout's weakest units that make room for the boss
};

// The game's boss tuning with what a layout sets of its own.
BossTuning boss_tuning(const LevelLayout& layout);

// Which units a boss level turns into the boss and which it drops, by their kinds in rank order:
// index i < monsters.size() is monster i, the rest the warriors after them. The boss is the
// highest kind (the first of its kind in its rank; a monster on a tie between the ranks); the
// dropped are the weakest others, one at a time (the first of the lowest kind, warriors first).
struct BossPick {
  int boss = -1;  // -1: no unit at all
  std::vector<int> dropped;
};
BossPick pick_boss(std::span<const int> monster_kinds, std::span<const int> warrior_kinds, int escort_dropped);

// Makes the strongest unit of a placed layout (highest kind, melee on a tie) the boss, renamed
// "boss", and takes the weakest others out of the escort. Returns the boss, or nullptr for an
// empty layout.
GameObject* make_boss(GameObject& layout_root, const BossTuning& tuning = {});

// The coin texts of a placed layout's units keep out of `bar` (the boss bar at the top of the
// screen) for the whole of their rise.
void keep_coin_texts_out_of(GameObject& layout_root, GameObject& bar);

// The boss's health bar and the banner; on an always-shown object of the game scene.
class BossScreen : public Component {
 public:
  Handle<GameObject> bar;        // "boss_bar": shown while a boss stands
  Handle<Image> bar_fill;        // fill = health / max health
  Handle<GameObject> banner;     // "boss_banner": shown when the level opens, until the fight
  Handle<GameObject> game_control;  // the pre-fight controls: hidden while the fight runs
  float banner_seconds = 3.0f;   // real seconds the banner stays if the fight does not start

  void awake() override;
  void update() override;
  void on_destroy() override;

  // The boss of this load (set when the layout is placed).
  void set_boss(GameObject* boss);

 private:
  bool boss_health(int& health, int& max_health) const;
  Handle<GameObject> boss_;
  double banner_until_ = 0;
  Automation::SectionId section_ = 0;
};

}  // namespace mf::extras
