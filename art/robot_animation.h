#pragma once
// The animation controller of every showroom robot: the customiser's robot, the playable robot,
// the target dummies and the display robots share one set of states, parameters and layers, and
// each component drives the ones it knows.
//
// Parameters: "speed", "turn", "strafe", "walk", "run", "energy" (float); "idle", "robot",
// "weapon" (int); "fly", "lookaway", "grounded", "gun", "fire", "shot", "hit", "IsWalking"
// (bool); "jump" (trigger).
// Layers: 0 body (locomotion, idles, flying, hits, specials, poses, deaths), 1 weapon A
// (arms; also the dummies' hits), 2 weapon B (arms, and the hits and jumps played while holding
// it), 3 shots and bursts, 4 the shotgun kick. Layers 1 to 4 start at weight 0.
// Clip events: "jump" (take-off in "jump"), "gun" (each loop of "gunA"), "shot" ("shotB"),
// "fire" ("fireB").

#include <memory>

#include "platform/animation.h"

namespace mf::art {

// The controller for the robot under `root`, whose part objects are its children (HEAD_A, ...).
// Built once per set of part names and shared. No clip moves the root itself: where game code
// puts it (the customiser's hit in flight lifts it to 0.3) it stays.
std::shared_ptr<const AnimatorController> robot_controller(const GameObject& root);

}  // namespace mf::art
