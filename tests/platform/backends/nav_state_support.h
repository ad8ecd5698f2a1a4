#pragma once
// For tests of the navigation's own searches: a NavigationState given a fresh bake of the loaded
// scenes (the engine's own is left alone), and the one tile of such a mesh.

#include <gtest/gtest.h>

#include <DetourNavMeshQuery.h>

#include <utility>

#include "platform/backends/detour/detour_handles.h"
#include "platform/backends/detour/nav_geometry.h"
#include "platform/backends/detour/nav_mesh_bake.h"
#include "platform/backends/detour/navigation_state.h"

namespace mf::test {

// Whether it baked; `state` then holds the mesh with a query on it.
inline bool take_fresh_bake(NavigationState& state, const NavMeshSettings& settings) {
  detour::BakedNavMesh baked = detour::bake_nav_mesh(detour::collect_scene_geometry(), settings);
  if (!baked.mesh) return false;
  detour::QueryPtr query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(baked.mesh.get(), 256))) return false;
  const int polygons = baked.polygon_count;
  state.take_mesh(std::move(baked.mesh), std::move(query), polygons);
  return true;
}

inline const dtMeshTile* only_tile(const NavigationState& state) {
  const dtMeshTile* tile = std::as_const(*state.mesh).getTile(0);
  return tile && tile->header ? tile : nullptr;
}

}  // namespace mf::test
