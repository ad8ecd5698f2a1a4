#pragma once
// Bakes one single-tile nav-mesh from world-space geometry with Recast.

#include "platform/backends/detour/detour_handles.h"
#include "platform/backends/detour/nav_geometry.h"

namespace mf::detour {

// Polygon flag every baked polygon carries; the query filter accepts exactly these.
inline constexpr unsigned short kWalkableFlag = 1;

struct BakedNavMesh {
  NavMeshPtr mesh;  // null when nothing walkable came out (the reason is logged)
  int polygon_count = 0;
};

BakedNavMesh bake_nav_mesh(const NavGeometry& geometry, const NavMeshSettings& settings);

}  // namespace mf::detour
