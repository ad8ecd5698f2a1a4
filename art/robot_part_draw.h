#pragma once
// Drawing one robot part into its material slots: the shapes of each role go to their own
// builder, and build() joins them into one mesh whose sub-meshes follow the part's slot order.
// A role the part has no slot for is drawn into the nearest one that exists, darkened.

#include <array>
#include <memory>
#include <vector>

#include "art/mesh_builder.h"
#include "art/robot_parts.h"

namespace mf::art {

class PartDraw {
 public:
  explicit PartDraw(const std::vector<SlotRole>& roles) : roles_(roles) {}

  MeshBuilder& C() { return pick(SlotRole::Colour); }
  MeshBuilder& B() { return pick(SlotRole::Base); }
  MeshBuilder& J() { return pick(SlotRole::Joint); }
  MeshBuilder& G() { return pick(SlotRole::Glow); }

  std::shared_ptr<const Mesh> build();

 private:
  MeshBuilder& pick(SlotRole role);
  bool has(SlotRole role) const;
  const std::vector<SlotRole>& roles_;
  std::array<MeshBuilder, 4> builders_;
};

// The shapes of each family, in the part object's frame (see robot_rig.h). `side` is -1 for the
// left limb and +1 for the right one.
namespace robot_shapes {
void head(int family, PartDraw& d);
void face(int family, PartDraw& d);
void body(int family, PartDraw& d);
void yoke(int family, PartDraw& d);
void arm(int family, float side, PartDraw& d);
void pelvis(int family, PartDraw& d);
void leg(int family, float side, PartDraw& d);
void wing(int style, float side, PartDraw& d);
}  // namespace robot_shapes

}  // namespace mf::art
