/*
 * Copies the library-free agent settings into Detour's own structs. The slot number ties the two
 * functions together: an agent's avoidance type picks one of the three presets installed in the
 * crowd.
 */
#include "platform/backends/detour/crowd_params.h"

#include "platform/backends/detour/crowd_settings.h"

namespace mf::detour {

void set_avoidance_presets(dtCrowd& crowd) {
  // Starting from a copy of slot 0 lets the fields not set below keep the crowd's values in all
  // three slots.
  dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
  params.velBias = 0.5f;
  for (int i = 0; i < 3; ++i) {
    params.adaptiveDivs = kAvoidanceSampling[i].divisions;
    params.adaptiveRings = kAvoidanceSampling[i].rings;
    params.adaptiveDepth = kAvoidanceSampling[i].depth;
    crowd.setObstacleAvoidanceParams(i, &params);
  }
}

dtCrowdAgentParams crowd_params(const NavMeshAgent& agent, float speed_scale) {
  const CrowdAgentSettings s = crowd_agent_settings(agent, speed_scale);
  dtCrowdAgentParams p{};
  p.radius = s.radius;
  p.height = s.height;
  p.maxAcceleration = s.max_acceleration;
  p.maxSpeed = s.max_speed;
  p.collisionQueryRange = s.collision_query_range;
  p.pathOptimizationRange = s.path_optimization_range;
  p.separationWeight = s.separation_weight;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  if (s.obstacle_avoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = static_cast<unsigned char>(s.avoidance_slot);
  p.queryFilterType = 0;
  // The agent's address is stored, not a copy, so it must stay valid while the crowd uses it.
  p.userData = const_cast<NavMeshAgent*>(&agent);
  return p;
}

}  // namespace mf::detour
