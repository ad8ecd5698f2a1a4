#pragma once
// How a NavMeshAgent's fields map onto the crowd's agent parameters and avoidance settings.

#include <DetourCrowd.h>

#include "platform/navigation.h"

namespace mf::detour {

// Installs one obstacle-avoidance setting per AvoidanceQuality above None.
void set_avoidance_presets(dtCrowd& crowd);

// `speed_scale` in [0, 1] slows the agent down (used to stop short of its destination).
dtCrowdAgentParams crowd_params(const NavMeshAgent& agent, float speed_scale);

}  // namespace mf::detour
