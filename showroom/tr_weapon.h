#pragma once
// The laser weapon on each of the robot's two weapon models: single shots and half-second bursts
// along the robot's forward direction, with beams, sparks at the hit point and hits on dummies.

#include <optional>

#include "platform/handle.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace mf::showroom {

class TrWeapon : public Component {
 public:
  Handle<GameObject> player;    // the robot; its forward direction aims the weapon
  Handle<GameObject> effects;   // muzzle effects, shown only while firing
  Handle<GameObject> fire_spot;  // the muzzle point
  Template laser;               // beam of bursts
  Template alt_laser;            // beam of single shots
  std::optional<RaycastHit> hit;  // the last hit of the aim ray
  Template sparks;              // sparks at the hit point
  // Layers the aim ray sees (the demo leaves its pick-up triggers out).
  LayerMask aim_mask = kAllLayers;

  static constexpr float kBeamLifetime = 0.05f;  // seconds
  static constexpr float kBeamLengthPerUnit = 0.39f;  // z scale per unit of distance to the hit
  static constexpr float kFreeBeamScale = 5.0f;  // z scale of a beam that hits nothing

  void start() override;
  void shot();  // single-shot sequence
  void fire();  // burst sequence

  // Shots fired and Enemy hits dealt since the scene loaded (for the dump and tests).
  int shots_fired = 0;
  int enemy_hits = 0;

 private:
  void cast_aim_ray();
  void beam(const Template& kind);
  Routine single_laser();
  Routine multi_laser();
};

}  // namespace mf::showroom
