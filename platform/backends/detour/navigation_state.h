#pragma once
// Private state of the navigation service, shared by its implementation files.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/backends/detour/detour_handles.h"
#include "platform/navigation.h"

namespace mf {

struct NavigationState {
  using PolyRef = dtPolyRef;  // a polygon of the mesh, as snap() gives it
  detour::NavMeshPtr mesh;
  detour::QueryPtr query;
  detour::CrowdPtr crowd;
  dtQueryFilter filter;
  int polygon_count = 0;
  float walkable_climb = -1;  // of a one-tile mesh, as its searches use it; -1 otherwise
  std::uint32_t mesh_build = 0;  // bumped whenever the mesh is dropped, so kept lookups go stale
  // Every agent that is on, in the order it came on; the crowd holds those that are on a mesh.
  std::vector<NavMeshAgent*> agents;

  // The last answers of snap(), kept by the query's exact bits: units chasing one opponent ask
  // for its position in the same frame, and the search is the costly part of their request.
  struct SnapAnswer {
    Vec3 point{0.0f}, half_extents{0.0f};
    dtPolyRef ref = 0;
    Vec3 on_mesh{0.0f};
    std::uint32_t mesh = 0;  // mesh_build + 1 of the answer; 0 = empty
    bool inside = false;     // on_mesh lies in `ref` by dtPointInPolygon
  };
  static constexpr std::size_t kSnapAnswers = 512;  // a power of two
  mutable std::array<SnapAnswer, kSnapAnswers> snap_answers{};

  // Of each polygon of a one-tile mesh that no other polygon reaches into, the lines of its
  // edges with their normals facing in (see snap_on); the others have none.
  struct EdgeLine {
    float x, z, normal_x, normal_z;
  };
  struct LonePolygon {
    std::uint32_t first_edge = 0, edge_count = 0;  // edge_count 0: not lone
    // Whether every corner of its detail triangles lies at `height` (never -0), so that every
    // point over it is at that height.
    bool flat = false;
    float height = 0;
  };
  std::vector<EdgeLine> edge_lines;
  std::vector<LonePolygon> lone_polygons;

  NavigationState();

  // Takes a freshly baked mesh and its query (the crowd is set apart).
  void take_mesh(detour::NavMeshPtr baked, detour::QueryPtr baked_query, int polygons);
  void register_agent(Navigation& owner, NavMeshAgent& agent);
  void unregister_agent(NavMeshAgent& agent);
  // The mesh point nearest to `point` within `half_extents` on each axis. `hint`, when not 0, is
  // a polygon the point is likely over (where it lay last time), tried first. `inside`, when
  // given, tells whether the point found is known to lie in `ref` by dtPointInPolygon (false:
  // not known).
  bool snap(Vec3 point, Vec3 half_extents, dtPolyRef& ref, Vec3& on_mesh, dtPolyRef hint = 0,
            bool* inside = nullptr) const;
  // The same answer from the hinted polygon alone, when that can be told from it; false when
  // the mesh must be searched. Its point lies in the hinted polygon by dtPointInPolygon.
  bool snap_on(dtPolyRef hint, Vec3 point, Vec3 half_extents, dtPolyRef& ref, Vec3& on_mesh) const;
  // The same answer from a search of the thin column through `point`, when that can be told
  // from the column alone; false when the whole box must be searched.
  bool snap_near(Vec3 point, Vec3 half_extents, dtPolyRef& ref, Vec3& on_mesh) const;
  // Adds the agent to the crowd at the mesh point nearest to `position`.
  bool place(NavMeshAgent& agent, Vec3 position);
  void unplace(NavMeshAgent& agent);
  // Points the agent's crowd member at a target already on the mesh, in polygon `ref`;
  // `target_in_ref`: known to lie in it by dtPointInPolygon.
  void steer(NavMeshAgent& agent, dtPolyRef ref, Vec3 target, bool target_in_ref = false);
  // What corridor.moveTargetPosition(target) does, bit for bit, when the target lies in the
  // corridor's last polygon (a followed unit mostly stays in its polygon from frame to frame);
  // false, with nothing changed, when the corridor must slide the long way. `holds_target`, when
  // not 0, is a polygon of the mesh known to hold the target by dtPointInPolygon.
  bool slide_within_last_polygon(dtPathCorridor& corridor, Vec3 target, dtPolyRef holds_target = 0) const;
  // Distance along the agent's current corridor to its destination.
  float remaining_distance(const NavMeshAgent& agent) const;
  bool remaining_distance_below(const NavMeshAgent& agent, float limit) const;
  void drop_mesh();
};

namespace detour {
// How far from the mesh a position or destination may be and still be moved onto it, units.
inline constexpr float kSnapReach = 5.0f;
}  // namespace detour

}  // namespace mf
