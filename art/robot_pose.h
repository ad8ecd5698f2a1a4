#pragma once
// Robot clips written as a few key poses of the whole robot, expanded into tracks for every part
// object a robot has (all thirty under the customiser's robot, five under a display robot).
//
// Angles are degrees in the robot's own terms: a limb's `forward` swings it towards +z, `out`
// lifts it away from the body, `twist` turns it about its length; a positive lean or nod tips
// forwards.

#include <string>
#include <vector>

#include "platform/animation.h"

namespace mf::art {

struct LimbPose {
  float forward = 0, out = 0, twist = 0;
};

struct RobotPose {
  Vec3 lift{0.0f};  // the whole robot, world units
  Vec3 tilt{0.0f};  // the whole robot about its feet (falls): x forward, z sideways
  float spin = 0;   // the whole robot about its up axis
  Vec3 lean{0.0f};  // upper body about the hip: x forward, z sideways, y twist
  Vec3 head{0.0f};  // x nod, y turn, z tilt
  LimbPose arm_l, arm_r, leg_l, leg_r;
  float wings = 0;  // flap, up positive
};

// Which transforms a clip animates; the weapon layers move only the arms.
enum TrackMask : unsigned {
  kMaskArms = 1,    // left and right arm limbs
  kMaskLegs = 2,    // left and right leg limbs
  kMaskTorso = 4,   // the part objects themselves (whole robot, lean, head)
  kMaskWings = 8,
  kMaskAll = 15,
};

struct PoseKey {
  float time = 0;
  RobotPose pose;
};

struct RobotClipSpec {
  std::string name;
  float length = 1;
  bool loop = true;
  std::vector<PoseKey> keys;  // in time order; an empty list makes a clip with no tracks
  std::vector<AnimationEvent> events;
  unsigned mask = kMaskAll;
};

// The part objects of one robot, read from the names of its root's children.
struct RobotPartNames {
  std::vector<std::string> heads, bodies, arms, legs, faces;  // "HEAD_A", ...
  std::string key() const;  // one text naming them all (controllers are cached by it)
};
RobotPartNames robot_part_names(const GameObject& root);

AnimationClip expand_robot_clip(const RobotClipSpec& spec, const RobotPartNames& parts);

}  // namespace mf::art
