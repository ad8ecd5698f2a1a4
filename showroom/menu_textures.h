#pragma once
// The swatch drum: an eight-faced drum that eases round its local X axis until the face of the
// chosen material looks at the viewer. Face k sits at 90 - 45 k degrees.

#include <array>

#include "platform/object.h"

namespace mf::showroom {

class MenuTextures : public Component {
 public:
  MenuTextures();

  bool rollto = false;  // the drum is turning
  int texture = 0;      // face the drum turns to, 0..7
  float counter = 0;    // seconds spent in the current turn
  std::array<Vec3, 8> view;  // local Euler rotation of the drum for each face, degrees

  static constexpr float kTurnTime = 1.5f;   // seconds a turn lasts
  static constexpr float kEaseFactor = 0.25f;  // share of the remaining turn covered per frame

  void update() override;
  // Restarts the turn towards face `material_index` (a negative value shows face 7).
  void set_rotation(int material_index);
  // Changes the face the drum turns to; a turn under way keeps its elapsed time.
  void roll_to_text(int material_index);
};

}  // namespace mf::showroom
