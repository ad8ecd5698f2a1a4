/*
 * Looks up materials by slot, with null for a bad one, computes world boxes and holds the shared
 * render settings, created on first use.
 */
#include "platform/render.h"

namespace mf {

Material* MeshRenderer::material(int slot) const {
  if (slot < 0 || slot >= static_cast<int>(materials.size())) return nullptr;
  return materials[static_cast<std::size_t>(slot)].get();
}

void MeshRenderer::world_bounds(Vec3& min, Vec3& max) const { world_bounds(transform().local_to_world(), min, max); }

void MeshRenderer::world_bounds(const Mat4& m, Vec3& min, Vec3& max) const {
  // Without a mesh the box shrinks to a point at the matrix's translation.
  if (!mesh) {
    min = max = Vec3(m[3]);
    return;
  }
  const Mesh& data = mesh->ready();
  const Vec3 lo = data.bounds_min, hi = data.bounds_max;
  // Transforming the centre and the absolute extents is exact for boxes and cheaper than 8 corners.
  const Vec3 centre = Vec3(m * Vec4((lo + hi) * 0.5f, 1.0f));
  const Vec3 half = (hi - lo) * 0.5f;
  Vec3 extent{0.0f};
  // A unit cube turned 45 degrees about y reaches 0.5 * 0.707 * 2 = 0.707 along x.
  for (int axis = 0; axis < 3; ++axis)
    extent += glm::abs(Vec3(m[axis])) * half[axis];
  min = centre - extent;
  max = centre + extent;
}

RenderSettings& render_settings() {
  static RenderSettings settings;
  return settings;
}

}  // namespace mf
