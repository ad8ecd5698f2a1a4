#pragma once
// The model builders behind art/units.h, and the joint names their animations address.

#include <cstddef>
#include <vector>

#include "platform/render.h"

namespace mf::art {

// Joints of every unit model, as paths from the unit root. Legs and arms may be missing on a
// kind (a slime has no arms); the clips only animate the joints a model has.
namespace joint {
inline constexpr const char* kModel = "Model";
inline constexpr const char* kBody = "Model/Body";
inline constexpr const char* kLegL = "Model/LegL";
inline constexpr const char* kLegR = "Model/LegR";
inline constexpr const char* kArmL = "Model/Body/ArmL";
inline constexpr const char* kArmR = "Model/Body/ArmR";
inline constexpr const char* kTail = "Model/Body/Tail";
inline constexpr const char* kWingL = "Model/Body/WingL";
inline constexpr const char* kWingR = "Model/Body/WingR";
inline constexpr const char* kHandArrow = "Model/Body/ArmL/Bow/Arrow";
}  // namespace joint

// How much of a model to make: all of it, or only what its size is measured from (the parts,
// where they sit, and meshes good for their bounds alone).
enum class ModelDetail { full, bounds };

// Each part's drawings, near and far (simplified) copies, measured at design size (height 1). A
// drawing made at any other size is the design one scaled, its bounds included to the bit, so a
// full build handed these draws nothing: its meshes are made when first drawn.
struct DrawingMeasure {
  bool drawn = false;  // anything at all
  Vec3 bounds_min{0.0f};
  Vec3 bounds_max{0.0f};
  std::size_t triangles = 0;
};
struct ModelMeasure {
  struct Part {
    DrawingMeasure near, far;
  };
  std::vector<Part> parts;  // in the model's part order
};

// `height` is the model's height in world units; the kind picks the look. A bounds build at
// height 1 fills `design` when given one; a full build of the same kind reads it when given it.
Model make_monster(int kind, float height, ModelDetail detail = ModelDetail::full, ModelMeasure* design = nullptr);
Model make_warrior(int kind, float height, ModelDetail detail = ModelDetail::full, ModelMeasure* design = nullptr);

// The index of the part at `path` (joint names above, without the unit root), -1 if none.
int find_part(const Model& model, const char* path);

}  // namespace mf::art
