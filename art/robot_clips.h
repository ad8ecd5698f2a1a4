#pragma once
// The robot clip library: every state of the showroom robots' controller as key poses.

#include <string_view>

#include "art/robot_pose.h"

namespace mf::art::robot_clips {

// An empty clip spec (no keys, no events).
RobotClipSpec named(std::string_view name, float length = 1, bool loop = true, unsigned mask = kMaskAll);

// Base-layer states by name ("idle", "walk", "fly", "hitforward", "special1_H", "TR_pose07",
// "0groundB", ...). Unknown names give an empty clip.
RobotClipSpec base(std::string_view name);
// Arm-only states of the weapon and shot layers ("holdA", "gunA", "holdB", "fireB", "shotB",
// "shot", "fire", "shotgun").
RobotClipSpec arms(std::string_view name);

}  // namespace mf::art::robot_clips
