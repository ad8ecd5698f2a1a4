// The navigation service on the navigation library's WebAssembly build (navigation.js): one bake
// per scene, one crowd step per frame, and the agents' positions copied back after each step.
#include "platform/navigation.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>


#include "platform/backends/detour/crowd_settings.h"
#include "platform/backends/detour/nav_geometry.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace mf {
namespace {

// clang-format off
EM_JS(int, js_bake, (const float* v, int nv, const int* t, int nt, const float* b, int nb, const float* s), {
  return Module.mfNav.bake(v, nv, t, nt, b, nb, s);
});
EM_JS(void, js_drop, (), { Module.mfNav.drop(); });
EM_JS(int, js_snap, (float x, float y, float z, float hx, float hy, float hz, float* out), {
  return Module.mfNav.snap(x, y, z, hx, hy, hz, out);
});
EM_JS(int, js_add, (float x, float y, float z, const float* params), {
  return Module.mfNav.addAgent(x, y, z, params);
});
EM_JS(void, js_remove, (int i), { Module.mfNav.removeAgent(i); });
EM_JS(int, js_move_to, (int i, int ref, float x, float y, float z), {
  return Module.mfNav.moveTo(i, ref >>> 0, x, y, z);
});
EM_JS(void, js_stop, (int i), { Module.mfNav.stop(i); });
EM_JS(void, js_update, (float dt, const float* changed, int nchanged, const int* indices, int n, float* out), {
  Module.mfNav.update(dt, changed, nchanged, indices, n, out);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void mf_web_navigation_log(int level, const char* text) {
  if (level >= 2) Debug::error(text);
  else Debug::warning(text);
}

constexpr float kSnapReach = 5.0f;
constexpr int kAgentFloats = 14;
using CrowdParams = std::array<float, 9>;
// The crowd's move request states (its target states).
enum TargetState { kNone = 0, kFailed = 1, kValid = 2, kRequesting = 3, kVelocity = 6 };
// Crowd update flags: anticipate turns, obstacle avoidance, separation, visibility and topology
// optimisation.
constexpr int kAnticipateTurns = 1, kObstacleAvoidance = 2, kSeparation = 4, kOptimizeVis = 8, kOptimizeTopo = 16;

// The crowd's parameters for one agent, in the order navigation.js reads them.
CrowdParams crowd_params(const NavMeshAgent& agent, float speed_scale, bool avoid) {
  const detour::CrowdAgentSettings s = detour::crowd_agent_settings(agent, speed_scale);
  int flags = kAnticipateTurns | kOptimizeVis | kOptimizeTopo | kSeparation;
  if (avoid && s.obstacle_avoidance) flags |= kObstacleAvoidance;
  return {s.radius,
          s.height,
          s.max_acceleration,
          s.max_speed,
          s.collision_query_range,
          s.path_optimization_range,
          s.separation_weight,
          static_cast<float>(flags),
          static_cast<float>(s.avoidance_slot)};
}

}  // namespace

// What the crowd said about an agent at its last step.
struct AgentReading {
  Vec3 position{0.0f}, velocity{0.0f}, target{0.0f};
  int target_state = kNone;
  int corners = 0;
  bool corners_reach_end = false;
  float along_corners = 0;
  float remaining = 0;  // along the corners, then straight on to the target
  // The destination lies within the agent's reach of the mesh's edge (see update()).
  bool destination_at_edge = false;
  // What the crowd was last told of the agent: only a change is sent again.
  CrowdParams params{};
};

struct NavigationState {
  using PolyRef = int;  // a polygon of the mesh, as snap() gives it
  bool has_mesh = false;
  int polygon_count = 0;
  std::vector<NavMeshAgent*> agents;
  std::vector<AgentReading> readings;  // by crowd slot
  std::vector<int> slots;              // scratch: crowd slots of the agents on the mesh
  std::vector<float> out;              // scratch: what the crowd writes back
  std::vector<float> changed;          // scratch: crowd slot, then its new parameters, per change

  AgentReading& reading(int slot) {
    if (static_cast<int>(readings.size()) <= slot) readings.resize(static_cast<std::size_t>(slot) + 1);
    return readings[static_cast<std::size_t>(slot)];
  }

  bool snap(Vec3 point, Vec3 half, int& ref, Vec3& on_mesh) const {
    if (!has_mesh) return false;
    float p[3];
    ref = js_snap(point.x, point.y, point.z, half.x, half.y, half.z, p);
    if (!ref) return false;
    on_mesh = {p[0], p[1], p[2]};
    return true;
  }

  // Whether the mesh ends within `reach` of `point` on some side (the desktop backend asks the
  // crowd's wall segments; the web build has no access to them and probes the mesh instead).
  bool near_edge(Vec3 point, float reach) const {
    static const Vec2 kDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
                                       {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    for (Vec2 d : kDirections) {
      const Vec3 probe = point + Vec3(d.x * reach, 0, d.y * reach);
      int ref = 0;
      Vec3 on;
      if (!snap(probe, Vec3(0.05f, 1.0f, 0.05f), ref, on)) return true;
    }
    return false;
  }

  void register_agent(Navigation& owner, NavMeshAgent& agent) {
    agent.navigation_ = &owner;
    agents.push_back(&agent);
    if (has_mesh) place(agent, agent.transform().position());
  }

  void unregister_agent(NavMeshAgent& agent) {
    unplace(agent);
    agent.has_destination_ = false;
    agent.navigation_ = nullptr;
    const auto it = std::find(agents.begin(), agents.end(), &agent);
    if (it != agents.end()) agents.erase(it);
  }

  bool place(NavMeshAgent& agent, Vec3 position) {
    unplace(agent);
    int ref = 0;
    Vec3 on_mesh;
    if (!snap(position, Vec3(kSnapReach), ref, on_mesh)) {
      Debug::warning("navigation: " + agent.object().name + " is too far from the nav-mesh to walk on it");
      return false;
    }
    const auto params = crowd_params(agent, 1.0f, true);
    agent.crowd_index_ = js_add(on_mesh.x, on_mesh.y, on_mesh.z, params.data());
    if (agent.crowd_index_ < 0) {
      Debug::warning("navigation: the crowd is full; " + agent.object().name + " stands still");
      return false;
    }
    reading(agent.crowd_index_) = AgentReading{.position = on_mesh, .target = on_mesh, .params = params};
    return true;
  }

  void unplace(NavMeshAgent& agent) {
    if (agent.crowd_index_ >= 0 && has_mesh) js_remove(agent.crowd_index_);
    agent.crowd_index_ = -1;
  }

  void steer(NavMeshAgent& agent, int ref, Vec3 target) {
    js_move_to(agent.crowd_index_, ref, target.x, target.y, target.z);
    AgentReading& r = reading(agent.crowd_index_);
    r.target_state = kRequesting;
    r.target = target;
    r.corners = 0;
    r.destination_at_edge = near_edge(target, std::clamp(agent.radius, 0.01f, Navigation::kMaxAgentRadius) + 0.05f);
  }

  float remaining_distance(const NavMeshAgent& agent) {
    const AgentReading& r = reading(agent.crowd_index_);
    switch (r.target_state) {
      case kNone:
      case kFailed:
      case kVelocity: return kNoPath;
      default: break;
    }
    // Until the path to a new destination is found the corners still lead elsewhere.
    if (r.target_state != kValid) return glm::distance(r.position, r.target);
    return r.remaining;
  }

  // The remaining distance is read back from the page each frame: nothing to save here.
  bool remaining_distance_below(const NavMeshAgent& agent, float limit) { return remaining_distance(agent) < limit; }

  void drop_mesh() {
    for (NavMeshAgent* a : agents) a->crowd_index_ = -1;
    if (has_mesh) js_drop();
    has_mesh = false;
    polygon_count = 0;
  }
};

Navigation::Navigation() : state_(std::make_unique<NavigationState>()) {}

Navigation::~Navigation() {
  for (NavMeshAgent* a : state_->agents) {
    a->navigation_ = nullptr;
    a->crowd_index_ = -1;
  }
  state_->drop_mesh();
}

void Navigation::scene_loaded() { build(); }

bool Navigation::build() {
  NavigationState& s = *state_;
  s.drop_mesh();
  const detour::NavGeometry g = detour::collect_scene_geometry();
  if (g.triangle_count() == 0) return false;
  std::vector<float> blockers;
  for (const detour::NavBlockerShape& b : g.blockers) {
    blockers.push_back(static_cast<float>(b.outline.size() / 3));
    blockers.push_back(b.y_min);
    blockers.push_back(b.y_max);
    blockers.insert(blockers.end(), b.outline.begin(), b.outline.end());
  }
  std::vector<float> config = {settings.cell_size, settings.cell_height, settings.agent_radius,
                               settings.agent_height, settings.max_climb, settings.max_slope,
                               g.reference_height ? 1.0f : 0.0f, g.reference_height.value_or(0.0f),
                               static_cast<float>(kMaxAgents), kMaxAgentRadius};
  for (const auto& q : detour::kAvoidanceSampling)
    config.insert(config.end(), {static_cast<float>(q.divisions), static_cast<float>(q.rings), static_cast<float>(q.depth)});
  const int polygons = js_bake(g.vertices.data(), g.vertex_count(), g.triangles.data(), g.triangle_count(),
                               blockers.data(), static_cast<int>(blockers.size()), config.data());
  if (polygons <= 0) return false;
  s.has_mesh = true;
  s.polygon_count = polygons;
  s.readings.clear();
  for (NavMeshAgent* a : s.agents) {
    const bool had_destination = a->has_destination_;
    a->has_destination_ = false;
    if (s.place(*a, a->transform().position()) && had_destination) a->set_destination(a->destination_);
  }
  return true;
}

void Navigation::update(float dt) {
  NavigationState& s = *state_;
  if (!s.has_mesh || dt <= 0) return;
  s.slots.clear();
  s.changed.clear();
  for (NavMeshAgent* a : s.agents) {
    if (a->crowd_index_ < 0) continue;
    AgentReading& r = s.reading(a->crowd_index_);
    const bool to_end_known = r.target_state == kValid && r.corners > 0 && r.corners_reach_end;
    float speed_scale = 1.0f;
    if (a->stopping_distance > 0 && to_end_known) {
      const float slow_radius = 2.0f * std::clamp(a->radius, 0.01f, kMaxAgentRadius);
      speed_scale = std::clamp((r.along_corners - a->stopping_distance) / slow_radius, 0.0f, 1.0f);
    }
    // The mesh already keeps an agent radius from every wall and the avoidance another from the
    // edges it sees: a destination against an edge is only reached with the avoidance off.
    const bool arriving_at_edge = to_end_known && r.destination_at_edge &&
                                  r.along_corners <= 4.0f * std::clamp(a->radius, 0.01f, kMaxAgentRadius);
    const CrowdParams params = crowd_params(*a, speed_scale, !arriving_at_edge);
    if (params != r.params) {
      r.params = params;
      s.changed.push_back(static_cast<float>(a->crowd_index_));
      s.changed.insert(s.changed.end(), params.begin(), params.end());
    }
    s.slots.push_back(a->crowd_index_);
  }
  s.out.resize(s.slots.size() * kAgentFloats);
  // One call a frame: the changed parameters in, the step, every agent's reading back.
  js_update(dt, s.changed.data(), static_cast<int>(s.changed.size() / (1 + std::tuple_size_v<CrowdParams>)),
            s.slots.data(), static_cast<int>(s.slots.size()), s.out.data());
  std::size_t k = 0;
  for (NavMeshAgent* a : s.agents) {
    if (a->crowd_index_ < 0) continue;
    const float* o = s.out.data() + k++ * kAgentFloats;
    AgentReading& r = s.reading(a->crowd_index_);
    r.position = {o[0], o[1], o[2]};
    r.velocity = {o[3], o[4], o[5]};
    r.target_state = static_cast<int>(o[6]);
    r.target = {o[7], o[8], o[9]};
    r.corners = static_cast<int>(o[10]);
    r.corners_reach_end = o[11] != 0;
    r.along_corners = o[12];
    r.remaining = o[13];
    Transform& t = a->transform();
    t.set_position(Vec3(r.position.x, r.position.y + a->base_offset, r.position.z));
    if (a->update_rotation) detour::turn_towards(t, Vec3(r.velocity.x, 0, r.velocity.z), a->angular_speed * dt);
  }
}

bool Navigation::has_mesh() const { return state_->has_mesh; }
int Navigation::polygon_count() const { return state_->polygon_count; }

int Navigation::agent_count() const {
  return static_cast<int>(std::count_if(state_->agents.begin(), state_->agents.end(),
                                        [](NavMeshAgent* a) { return a->crowd_index_ >= 0; }));
}

std::optional<Vec3> Navigation::nearest_point(Vec3 point, float search) const {
  int ref = 0;
  Vec3 on_mesh;
  if (!state_->snap(point, Vec3(search), ref, on_mesh)) return std::nullopt;
  return on_mesh;
}

#include "platform/backends/detour/agent_shared.inc"

bool NavMeshAgent::set_destination(Vec3 point) {
  if (!is_on()) return false;
  NavigationState& s = *navigation_->state_;
  int ref = 0;
  Vec3 on_mesh;
  if (!s.snap(point, Vec3(kSnapReach), ref, on_mesh)) return false;
  const bool failed_before = s.reading(crowd_index_).target_state == kFailed;
  if (has_destination_ && !failed_before && glm::distance(on_mesh, destination_) < 1e-4f) return true;
  destination_ = on_mesh;
  has_destination_ = true;
  s.steer(*this, ref, on_mesh);
  return true;
}

void NavMeshAgent::reset_path() {
  if (is_on()) {
    js_stop(crowd_index_);
    navigation_->state_->reading(crowd_index_).target_state = kNone;
  }
  has_destination_ = false;
}

Vec3 NavMeshAgent::velocity() const {
  if (!is_on()) return Vec3(0);
  return navigation_->state_->reading(crowd_index_).velocity;
}

}  // namespace mf
