#pragma once
// The showroom robots' parts: heads, bodies, arms, legs and faces in six families (A assassin,
// B basic, H heavy, L light, S service, W work), two wing styles per body family and the two
// laser weapons, built in code.
//
// Each part object's MeshRenderer has material slots in a fixed order per part (SlotRole): the
// colour slot takes one of the eight robot materials, the base slot the shared base material,
// and joint and glow slots keep their own. Limbs ("L", "R" under arms and legs) and wing halves
// draw with the material list of their part object, so swapping a slot there repaints the limbs.
//
//   auto materials = art::robot_materials();
//   art::RobotParts parts = art::build_robot_parts(plinkazor, materials);   // all thirty parts

#include <array>
#include <memory>
#include <vector>

#include "platform/render.h"

namespace mf::art {

enum class RobotKind { Head, Body, Arms, Legs, Face };
inline constexpr int kRobotKinds = 5;
inline constexpr int kRobotFamilies = 6;

enum class SlotRole { Colour, Base, Joint, Glow };

// The slots of a part's material list, in order. The customiser's slot tables rely on these.
const std::vector<SlotRole>& robot_slot_roles(RobotKind kind, int family);
// Index of a role in that list, -1 if the part has no such slot.
int robot_slot_of(RobotKind kind, int family, SlotRole role);

struct RobotParts {
  // [kind][family]; null where a part was not built.
  std::array<std::array<GameObject*, kRobotFamilies>, kRobotKinds> parts{};
  std::array<GameObject*, kRobotFamilies> wings_a{}, wings_b{};  // under each body, hidden
  GameObject* part(RobotKind kind, int family) const {
    return parts[static_cast<std::size_t>(kind)][static_cast<std::size_t>(family)];
  }
};

// One robot's families; -1 leaves a kind out.
struct RobotLook {
  int head = 0, body = 0, arms = 0, legs = 0, face = 0;
};

// Builds every part of every family under `root`, all shown. A part of family f wears colour
// material f and base material kRobotBaseMaterial; wings wear their body's colour in slot 0.
RobotParts build_robot_parts(GameObject& root, const std::vector<std::shared_ptr<Material>>& materials);
// Builds one robot of the given families (dummies and display robots), in the same colours, or
// with every colour slot in material `colour` when it is 0..7.
RobotParts build_robot(GameObject& root, const RobotLook& look, const std::vector<std::shared_ptr<Material>>& materials,
                       int colour = -1);

// The two laser weapons (A: a stubby blaster, B: a long rifle), along +z from the grip. The
// muzzle point is the child "firespot", the muzzle flash the hidden child "effects".
void build_weapon(GameObject& root, int which);

// Keeps a renderer's material list equal to its parent's (limbs of a part, wing halves).
class RobotMaterialFollower : public Component {
 public:
  void update() override;
  void start() override { update(); }
};

}  // namespace mf::art
