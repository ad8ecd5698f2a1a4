#pragma once
// World-space input of a nav-mesh bake: walkable triangles and the footprints of blockers.

#include <optional>
#include <vector>

#include "platform/navigation.h"

namespace mf::detour {

struct NavBlockerShape {
  std::vector<float> outline;  // convex footprint in x-z, x y z per corner (y unused)
  float y_min = 0, y_max = 0;
};

struct NavGeometry {
  std::vector<float> vertices;  // x y z per vertex, world units
  std::vector<int> triangles;   // three vertex indices each, counter-clockwise seen from outside
  std::vector<NavBlockerShape> blockers;
  // Height of the main walkable surface (the top of the largest source). The voxel grid is
  // aligned to it so that the mesh lies on it rather than up to a cell height above.
  std::optional<float> reference_height;

  int vertex_count() const { return static_cast<int>(vertices.size() / 3); }
  int triangle_count() const { return static_cast<int>(triangles.size() / 3); }
};

// Each returns the area of the shape's top seen from above and its highest point.
struct TopFace {
  float area = 0;
  float height = 0;
};
TopFace add_box(NavGeometry& geometry, const Mat4& to_world, Vec3 center, Vec3 size);
TopFace add_quad(NavGeometry& geometry, const Mat4& to_world, Vec3 center, Vec3 size);
void add_blocker(NavGeometry& geometry, const Mat4& to_world, Vec3 center, Vec3 size);

// Every shown NavMeshSource and NavMeshBlocker of the loaded scenes.
NavGeometry collect_scene_geometry();

}  // namespace mf::detour
