#include "platform/navigation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <DetourCommon.h>

#include "platform/backends/detour/crowd_params.h"
#include "platform/backends/detour/crowd_settings.h"
#include "platform/backends/detour/nav_geometry.h"
#include "platform/backends/detour/nav_mesh_bake.h"
#include "platform/backends/detour/navigation_state.h"
#include "platform/log.h"

namespace mf {
namespace {

constexpr int kQueryNodes = 2048;

// Distance along the corners found by the last step to the end of the path, when those corners
// reach it (the end is near); nothing otherwise.
std::optional<float> distance_to_path_end(const dtCrowdAgent& member) {
  if (member.targetState != DT_CROWDAGENT_TARGET_VALID || member.ncorners == 0) return std::nullopt;
  if (!(member.cornerFlags[member.ncorners - 1] & DT_STRAIGHTPATH_END)) return std::nullopt;
  Vec3 from(member.npos[0], member.npos[1], member.npos[2]);
  float along = 0;
  for (int i = 0; i < member.ncorners; ++i) {
    const Vec3 corner(member.cornerVerts[3 * i], member.cornerVerts[3 * i + 1], member.cornerVerts[3 * i + 2]);
    along += glm::distance(from, corner);
    from = corner;
  }
  return along;
}

float stopping_speed_scale(const NavMeshAgent& agent, const dtCrowdAgent& member, std::optional<float> to_end) {
  if (agent.stopping_distance <= 0 || !to_end) return 1.0f;
  const float slow_radius = 2.0f * member.params.radius;
  return std::clamp((*to_end - agent.stopping_distance) / slow_radius, 0.0f, 1.0f);
}

// Whether the agent is about to reach a destination that lies against the edge of the mesh.
// The mesh already keeps an agent radius from every wall, and the avoidance keeps another
// radius from the edges it sees, so such a destination would never be reached with it on.
bool arriving_at_an_edge(const dtCrowdAgent& member, std::optional<float> to_end) {
  if (!to_end || *to_end > 4.0f * member.params.radius) return false;
  const float reach = member.params.radius + 0.05f;
  for (int i = 0; i < member.boundary.getSegmentCount(); ++i) {
    const float* segment = member.boundary.getSegment(i);
    float t = 0;
    if (dtDistancePtSegSqr2D(member.targetPos, segment, segment + 3, t) < reach * reach) return true;
  }
  return false;
}

}  // namespace

Navigation::Navigation() : state_(std::make_unique<NavigationState>()) {}

Navigation::~Navigation() {
  for (NavMeshAgent* a : state_->agents) {
    a->navigation_ = nullptr;
    a->crowd_index_ = -1;
  }
}

void Navigation::scene_loaded() { build(); }

bool Navigation::build() {
  NavigationState& s = *state_;
  s.drop_mesh();
  detour::BakedNavMesh baked = detour::bake_nav_mesh(detour::collect_scene_geometry(), settings);
  if (!baked.mesh) return false;
  detour::QueryPtr query(dtAllocNavMeshQuery());
  detour::CrowdPtr crowd(dtAllocCrowd());
  if (!query || dtStatusFailed(query->init(baked.mesh.get(), kQueryNodes)) || !crowd ||
      !crowd->init(kMaxAgents, kMaxAgentRadius, baked.mesh.get())) {
    Debug::error("navigation: out of memory for the nav-mesh query or crowd");
    return false;
  }
  detour::set_avoidance_presets(*crowd);
  s.take_mesh(std::move(baked.mesh), std::move(query), baked.polygon_count);
  s.crowd = std::move(crowd);
  for (NavMeshAgent* a : s.agents) {
    const bool had_destination = a->has_destination_;
    a->has_destination_ = false;
    if (s.place(*a, a->transform().position()) && had_destination) a->set_destination(a->destination_);
  }
  return true;
}

void Navigation::update(float dt) {
  NavigationState& s = *state_;
  if (!s.crowd || dt <= 0) return;
  for (NavMeshAgent* a : s.agents) {
    if (a->crowd_index_ < 0) continue;
    const dtCrowdAgent& member = *s.crowd->getAgent(a->crowd_index_);
    const std::optional<float> to_end = distance_to_path_end(member);
    dtCrowdAgentParams params = detour::crowd_params(*a, stopping_speed_scale(*a, member, to_end));
    if (arriving_at_an_edge(member, to_end)) params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    s.crowd->updateAgentParameters(a->crowd_index_, &params);
  }
  s.crowd->update(dt, nullptr);
  // Agents mostly share a parent (their army's root): its side of the placing is worked out once
  // for each run of agents under it. Only the agent just placed has moved since, and it is the
  // parent's child, never on the parent's own chain; an agent that is (the parent itself, or
  // above it) has another parent, so the run ends with it.
  Transform::ParentSide side;
  bool have_side = false;
  for (NavMeshAgent* a : s.agents) {
    if (a->crowd_index_ < 0) continue;
    const dtCrowdAgent& member = *s.crowd->getAgent(a->crowd_index_);
    Transform& t = a->transform();
    if (!have_side || side.parent != t.parent()) {
      side = Transform::parent_side(t.parent());
      have_side = true;
    }
    t.set_position(Vec3(member.npos[0], member.npos[1] + a->base_offset, member.npos[2]), side);
    if (a->update_rotation)
      if (const std::optional<Quat> turned = detour::turned_towards(
              detour::placed_rotation(t), Vec3(member.vel[0], 0, member.vel[2]), a->angular_speed * dt))
        t.set_rotation(*turned, side);
  }
}

bool Navigation::has_mesh() const { return state_->mesh != nullptr; }
int Navigation::polygon_count() const { return state_->polygon_count; }

int Navigation::agent_count() const {
  return static_cast<int>(
      std::count_if(state_->agents.begin(), state_->agents.end(), [](NavMeshAgent* a) { return a->crowd_index_ >= 0; }));
}

std::optional<Vec3> Navigation::nearest_point(Vec3 point, float search) const {
  dtPolyRef ref = 0;
  Vec3 on_mesh;
  if (!state_->snap(point, Vec3(search), ref, on_mesh)) return std::nullopt;
  return on_mesh;
}

}  // namespace mf
