#pragma once
// What a NavMeshAgent asks of the crowd, in the crowd's own terms, and how an agent turns to its
// walking direction. Free of the library's headers: the desktop backend maps these onto
// dtCrowdAgentParams, the web backend onto the parameters it hands to the library's WebAssembly
// build, so both crowds steer alike.

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/constants.hpp>

#include "platform/navigation.h"
#include "platform/transform.h"

namespace mf::detour {

// Velocity sampling pattern per obstacle-avoidance setting (0 for None and Low, 1 Medium, 2 High):
// rings x divisions samples, refined `depth` times. The crowd's own default (7 divisions, depth 5)
// costs about 7 us per agent in a dense crowd; these keep 400 agents within a few milliseconds.
struct AvoidanceSampling {
  unsigned char divisions, rings, depth;
};
inline constexpr AvoidanceSampling kAvoidanceSampling[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}};

constexpr int avoidance_slot(AvoidanceQuality q) {
  switch (q) {
    case AvoidanceQuality::None:
    case AvoidanceQuality::Low: return 0;
    case AvoidanceQuality::Medium: return 1;
    case AvoidanceQuality::High: return 2;
  }
  return 0;
}

struct CrowdAgentSettings {
  float radius = 0, height = 0, max_acceleration = 0, max_speed = 0;
  float collision_query_range = 0, path_optimization_range = 0, separation_weight = 0;
  bool obstacle_avoidance = false;  // besides turn anticipation, separation and path optimisation
  int avoidance_slot = 0;           // index into kAvoidanceSampling
};

// `speed_scale` in [0, 1] slows the agent down (used to stop short of its destination).
inline CrowdAgentSettings crowd_agent_settings(const NavMeshAgent& agent, float speed_scale) {
  CrowdAgentSettings s;
  s.radius = std::clamp(agent.radius, 0.01f, Navigation::kMaxAgentRadius);
  s.height = std::max(agent.height, 0.01f);
  s.max_acceleration = std::max(agent.acceleration, 0.0f);
  s.max_speed = std::max(agent.speed, 0.0f) * speed_scale;
  s.collision_query_range = s.radius * 8.0f;
  s.path_optimization_range = s.radius * 30.0f;
  s.separation_weight = 2.0f;
  s.obstacle_avoidance = agent.avoidance != AvoidanceQuality::None;
  s.avoidance_slot = avoidance_slot(agent.avoidance);
  return s;
}

// The world rotation that turns what now has the world rotation `current_rotation` about the up
// axis towards the walking direction by at most `max_degrees`; nothing while it hardly walks.
inline std::optional<Quat> turned_towards(Quat current_rotation, Vec3 velocity, float max_degrees) {
  if (velocity.x * velocity.x + velocity.z * velocity.z < 0.01f) return std::nullopt;
  const Vec3 f = current_rotation * kForward;
  const float current = std::atan2(f.x, f.z);
  const float wanted = std::atan2(velocity.x, velocity.z);
  // remainder(x, 2 pi) is x itself while |x| is at most half of 2 pi (the quotient rounds to 0,
  // a tie to the even 0): most turns are already the short way round.
  const float turn = wanted - current;
  float delta = std::abs(turn) <= glm::pi<float>() ? turn : std::remainder(turn, glm::two_pi<float>());
  const float max_step = glm::radians(max_degrees);
  delta = std::clamp(delta, -max_step, max_step);
  return glm::angleAxis(current + delta, kUp);
}
// `t`'s world rotation, just placed: its transform would work it out afresh anyway (the placing
// made its kept answer stale) by this same product, taken in the same order from `t` up.
inline Quat placed_rotation(const Transform& t) {
  Quat q = t.local_rotation;
  for (const Transform* p = t.parent(); p; p = p->parent()) q = p->local_rotation * q;
  return q;
}
inline void turn_towards(Transform& t, Vec3 velocity, float max_degrees) {
  if (const std::optional<Quat> turned = turned_towards(t.rotation(), velocity, max_degrees)) t.set_rotation(*turned);
}

}  // namespace mf::detour
