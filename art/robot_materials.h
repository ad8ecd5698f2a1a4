#pragma once
// The showroom's eight robot materials. Index 0..5 are the family colours (each family starts in
// its own: A crimson, B azure, H amber, L mint, S pearl, W tangerine), 6 is the graphite base
// every robot starts with, and 7 is the glowing neon.

#include <memory>
#include <vector>

#include "platform/render.h"

namespace mf::art {

inline constexpr int kRobotMaterialCount = 8;
inline constexpr int kRobotBaseMaterial = 6;
inline constexpr int kRobotNeonMaterial = 7;

// A fresh set of the eight materials (a scene owns its own set).
std::vector<std::shared_ptr<Material>> robot_materials();

// Materials of the details no button changes: dark joints and glowing eyes and lamps.
std::shared_ptr<Material> robot_joint_material();
std::shared_ptr<Material> robot_glow_material();

}  // namespace mf::art
