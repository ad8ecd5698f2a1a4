/*
 * Passes an agent's destination requests to the crowd. A point is first snapped to the mesh, and
 * the answer is remembered with its mesh build, so repeated requests skip the search until either
 * changes.
 */
#include "platform/navigation.h"

#include "platform/backends/detour/navigation_state.h"
#include "platform/engine.h"

namespace mf {

using detour::kSnapReach;
#include "platform/backends/detour/agent_shared.inc"

bool NavMeshAgent::set_destination(Vec3 point) {
  if (!is_on()) return false;
  NavigationState& s = *navigation_->state_;
  dtPolyRef ref = 0;
  Vec3 on_mesh;
  bool inside = false;
  if (asked_.polygon != 0 && asked_.mesh == s.mesh_build && asked_.point == point) {
    ref = static_cast<dtPolyRef>(asked_.polygon);
    on_mesh = asked_.on_mesh;
  } else {
    // A polygon from another mesh build is not passed on; 0 goes in its place.
    const dtPolyRef last = asked_.mesh == s.mesh_build ? static_cast<dtPolyRef>(asked_.polygon) : 0;
    if (!s.snap(point, Vec3(detour::kSnapReach), ref, on_mesh, last, &inside)) return false;
    asked_ = {point, on_mesh, ref, s.mesh_build};
  }
  const bool failed_before = s.crowd->getAgent(crowd_index_)->targetState == DT_CROWDAGENT_TARGET_FAILED;
  // The same place is not steered to again, unless the crowd had given up on it.
  if (has_destination_ && !failed_before && glm::distance(on_mesh, destination_) < 1e-4f) return true;
  destination_ = on_mesh;
  has_destination_ = true;
  s.steer(*this, ref, on_mesh, inside);
  return true;
}

void NavMeshAgent::reset_path() {
  if (is_on()) navigation_->state_->crowd->resetMoveTarget(crowd_index_);
  // With this cleared, the next set_destination steers even to the same point.
  has_destination_ = false;
}

Vec3 NavMeshAgent::velocity() const {
  if (!is_on()) return Vec3(0);
  const float* v = navigation_->state_->crowd->getAgent(crowd_index_)->vel;
  return {v[0], v[1], v[2]};
}

}  // namespace mf
