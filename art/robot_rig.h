#pragma once
// The showroom robots' common skeleton: every family's parts attach at the same joints, so any
// head fits any body. A robot stands on its root's origin, faces +z and is about 2.1 units tall.
//
// Part objects are direct children of the robot root ("HEAD_A", "BODY_H", ...). Arms and legs
// carry their left and right limbs as children "L" and "R"; bodies carry their two wing styles
// as children "WINGS_A" and "WINGS_B", each with wing halves "L" and "R".

#include "platform/transform.h"

namespace mf::art::robot_rig {

inline constexpr Vec3 kHip{0.0f, 0.95f, 0.0f};       // body and legs meet here
inline constexpr Vec3 kLegJoint{0.2f, 0.95f, 0.0f};  // right leg's top; the left one mirrors it
inline constexpr Vec3 kShoulders{0.0f, 1.58f, 0.0f}; // the arms' yoke
inline constexpr float kShoulderSpread = 0.47f;      // arm joints either side of the yoke
inline constexpr Vec3 kNeck{0.0f, 1.68f, 0.0f};      // heads and faces
inline constexpr Vec3 kWingRoot{0.0f, 0.5f, -0.3f};  // on the body's back, relative to the hip
inline constexpr float kWingSpread = 0.12f;
inline constexpr float kHeight = 2.1f;

// Where a weapon sits in front of the chest, relative to the robot root.
inline constexpr Vec3 kWeaponHold{0.3f, 1.2f, 0.55f};

}  // namespace mf::art::robot_rig
