#pragma once
// The names of the showroom robot's animator: the parameters the showroom's components set and
// the states they play. The robot's controller (art/) is built under the same names and the
// showroom dump's `animator` section shows them, so they stay as they are whatever the code
// around them is called.

namespace mf::showroom {

struct RobotAnimatorNames {
  // float parameters
  static constexpr const char* kParamSpeed = "speed";
  static constexpr const char* kParamTurn = "turn";
  static constexpr const char* kParamStrafe = "strafe";
  static constexpr const char* kParamWalk = "walk";
  static constexpr const char* kParamRun = "run";
  static constexpr const char* kParamEnergy = "energy";
  // integer parameters
  static constexpr const char* kParamIdle = "idle";
  static constexpr const char* kParamRobot = "robot";
  static constexpr const char* kParamWeapon = "weapon";
  // bool parameters
  static constexpr const char* kParamFly = "fly";
  static constexpr const char* kParamLookAway = "lookaway";
  static constexpr const char* kParamGrounded = "grounded";
  static constexpr const char* kParamGun = "gun";
  static constexpr const char* kParamFire = "fire";
  static constexpr const char* kParamShot = "shot";
  static constexpr const char* kParamHit = "hit";
  static constexpr const char* kParamWalking = "IsWalking";
  // trigger parameters
  static constexpr const char* kTriggerJump = "jump";
  // states played by name
  static constexpr const char* kStateShot = "shot";
  static constexpr const char* kStateShotgun = "shotgun";
  static constexpr const char* kStateFire = "fire";
  static constexpr const char* kStateHitForward = "hitforward";
  static constexpr const char* kStateHitBackwards = "hitbackwards";
  static constexpr const char* kStateFlyHitForward = "flyhitforward";
  static constexpr const char* kStateFlyHitBackwards = "flyhitbackwards";
  static constexpr const char* kStateElectrocuted = "electrocuted";
  static constexpr const char* kStateMultiHit = "multihit";
  static constexpr const char* kStateJump = "jump";
  static constexpr const char* kStateRunJump = "runjumpIN";
  static constexpr const char* kStateSpecial1 = "special1";
  static constexpr const char* kStateSpecial2 = "special2";
  static constexpr const char* kStateGrab = "grab";
  static constexpr const char* kStateDieForward = "dieforward";
  static constexpr const char* kStateDieBackwards = "diebackwards";
};

}  // namespace mf::showroom
