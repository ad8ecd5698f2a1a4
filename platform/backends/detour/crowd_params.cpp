#include "platform/backends/detour/crowd_params.h"

#include <algorithm>

namespace mf::detour {
namespace {

// Velocity sampling pattern per quality: rings x divisions samples, refined `depth` times.
// The crowd's own default (7 divisions, depth 5) costs about 7 us per agent in a dense crowd;
// these keep 400 agents within a few milliseconds.
struct Sampling {
  unsigned char divisions, rings, depth;
};
constexpr Sampling kSampling[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}};

int avoidance_slot(AvoidanceQuality q) {
  switch (q) {
    case AvoidanceQuality::None:
    case AvoidanceQuality::Low: return 0;
    case AvoidanceQuality::Medium: return 1;
    case AvoidanceQuality::High: return 2;
  }
  return 0;
}

}  // namespace

void set_avoidance_presets(dtCrowd& crowd) {
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
  params.velBias = 0.5f;
  for (int i = 0; i < 3; ++i) {
    params.adaptiveDivs = kSampling[i].divisions;
    params.adaptiveRings = kSampling[i].rings;
    params.adaptiveDepth = kSampling[i].depth;
    crowd.setObstacleAvoidanceParams(i, &params);
  }
}

dtCrowdAgentParams crowd_params(const NavMeshAgent& agent, float speed_scale) {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(agent.radius, 0.01f, Navigation::kMaxAgentRadius);
  p.height = std::max(agent.height, 0.01f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = std::max(agent.speed, 0.0f) * speed_scale;
  p.collisionQueryRange = p.radius * 8.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (agent.avoidance != AvoidanceQuality::None) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = static_cast<unsigned char>(avoidance_slot(agent.avoidance));
  p.queryFilterType = 0;
  p.userData = const_cast<NavMeshAgent*>(&agent);
  return p;
}

}  // namespace mf::detour
