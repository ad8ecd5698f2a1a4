#pragma once
// The unit models: ten monster kinds (melee creatures) and nine warrior kinds (ranged fighters),
// built in code from low-poly parts, and their animation controllers.
//
// A model stands on its root's origin, faces +z and grows with its kind: a level-1 monster is
// about 1.25 world units tall and a level-10 one about 2.15; warriors go from 1.45 to 2.1. They
// fit a 2 x 2 board cell. The parts are children of one child "Model" of the root, so the root can
// hold the unit's components and the Animator (clip tracks address "Model/Body/ArmL" ...).
//
//   GameObject& unit = scene.create("monster_3", &cell);
//   art::build_monster(unit, 3);
//   unit.add<Animator>().controller = art::monster_controller(3);
//
// Every state plays on layer 0: "idle" (default, a breathing bob), "run" (stride), "hit"
// (a strike; loops), "die" (falls over and stays down), "win" (jumps for joy, loops).

#include <memory>

#include "platform/animation.h"
#include "platform/render.h"

namespace mf::art {

inline constexpr int kMonsterKinds = 10;
inline constexpr int kWarriorKinds = 9;

// Fills `root` with the model of a monster of `kind` (1..10; clamped) and its army's marks, child
// "TeamMarks": a ring at its feet ("TeamRing") and a flag on a pole behind it ("TeamBanner").
// The player's are a plain blue ring and a square flag; an `enemy` is drawn a shade darker and
// wears a darker red ring with teeth and a pointed pennant, so the armies differ in shape too.
void build_monster(GameObject& root, int kind, bool enemy = false);
// Fills `root` with the model of a warrior of `kind` (1..9; clamped) and its marks as above. It
// includes the arrow held in the bow, hidden (see warrior_hand_arrow).
void build_warrior(GameObject& root, int kind, bool enemy = false);

// The same in two steps, for a model that may never be shown: `_top` makes the top joint
// "Model" and the marks and returns the joint; `_parts` the parts under the joint, when the model
// is first needed. Either way the objects come out the same, in the same order under the root.
GameObject& build_monster_top(GameObject& root, int kind, bool enemy = false);
GameObject& build_warrior_top(GameObject& root, int kind, bool enemy = false);
void build_monster_parts(GameObject& top, int kind, bool enemy = false);
void build_warrior_parts(GameObject& top, int kind, bool enemy = false);

// The same models as part lists (shared meshes and materials), for pictures and tools.
const Model& monster_model(int kind);
const Model& warrior_model(int kind);

// Controllers with the states above. `hit_length` is one "hit" loop in seconds: the time
// between two strikes or shots. The warriors' "hit" fires the events "active_arrow" (the arrow
// appears in the bow) at 15 % of it, then "fight_arrow" (the shot) and "Play_Sound_VFX" at 60 %.
std::shared_ptr<const AnimatorController> monster_controller(int kind, float hit_length = 1.0f);
std::shared_ptr<const AnimatorController> warrior_controller(int kind, float hit_length = 1.0f);

// The arrow in the bow of a warrior model built by build_warrior; nullptr for other objects.
GameObject* warrior_hand_arrow(GameObject& root);
// Height of the model's top above its root, world units (for health bars and coin texts).
float monster_height(int kind);
float warrior_height(int kind);

}  // namespace mf::art
