#include "platform/backends/detour/navigation_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include <DetourCommon.h>

#include "platform/backends/detour/crowd_params.h"
#include "platform/backends/detour/nav_mesh_bake.h"
#include "platform/log.h"

namespace mf {
namespace {

constexpr int kMaxCorners = 16;
// A destination that moves by less than this is followed by sliding the end of the current
// path along the mesh instead of asking for a new path, units.
constexpr float kSlideReach = 1.5f;
// The longest corridor slide_within_last_polygon takes: the crowd's corridors hold 256 polygons,
// and setCorridor takes fewer than a corridor holds.
constexpr int kMaxPathKept = 255;

const float* raw(const Vec3& v) { return &v.x; }
Vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

NavigationState::NavigationState() {
  filter.setIncludeFlags(detour::kWalkableFlag);
  agents.reserve(Navigation::kMaxAgents);
}

void NavigationState::register_agent(Navigation& owner, NavMeshAgent& agent) {
  agent.navigation_ = &owner;
  agents.push_back(&agent);
  if (crowd) place(agent, agent.transform().position());
}

void NavigationState::unregister_agent(NavMeshAgent& agent) {
  unplace(agent);
  agent.has_destination_ = false;
  agent.navigation_ = nullptr;
  const auto it = std::find(agents.begin(), agents.end(), &agent);
  if (it != agents.end()) agents.erase(it);
}

namespace {
std::size_t slot_of(Vec3 point, Vec3 half_extents) {
  std::uint32_t bits[6];
  std::memcpy(bits, &point, sizeof(Vec3));
  std::memcpy(bits + 3, &half_extents, sizeof(Vec3));
  std::uint32_t h = 2166136261u;
  for (std::uint32_t b : bits) h = (h ^ b) * 16777619u;
  return (h ^ (h >> 15)) & (NavigationState::kSnapAnswers - 1);
}
}  // namespace

bool NavigationState::snap(Vec3 point, Vec3 half_extents, dtPolyRef& ref, Vec3& on_mesh, dtPolyRef hint,
                           bool* inside) const {
  if (!query) return false;
  SnapAnswer& kept = snap_answers[slot_of(point, half_extents)];
  if (kept.mesh == mesh_build + 1 && same_bits(kept.point, point) && same_bits(kept.half_extents, half_extents)) {
    ref = kept.ref;
    on_mesh = kept.on_mesh;
    if (inside) *inside = kept.inside;
    return true;
  }
  ref = 0;
  bool found = hint != 0 && snap_on(hint, point, half_extents, ref, on_mesh);
  const bool on_hint = found;
  if (!found) {
    ref = 0;
    found = snap_near(point, half_extents, ref, on_mesh);
  }
  if (!found) {
    ref = 0;
    found = dtStatusSucceed(query->findNearestPoly(raw(point), raw(half_extents), &filter, &ref, &on_mesh.x)) && ref != 0;
  }
  if (found) kept = {point, half_extents, ref, on_mesh, mesh_build + 1, on_hint};
  if (inside) *inside = on_hint;
  return found;
}

namespace {
constexpr float kColumn = 0.25f, kColumnHeight = 1.0f;

bool holds_column(Vec3 half_extents, float climb) {
  return half_extents.x >= kColumn && half_extents.y >= climb + kColumnHeight && half_extents.z >= kColumn;
}

// The search's measure of how far `point` is from `found`, the nearest point of a polygon:
// over the polygon, only the height beyond climbing reach counts.
float searched_distance(Vec3 point, Vec3 found, bool over, float climb) {
  const Vec3 diff = point - found;
  if (!over) return dtVlenSqr(raw(diff));
  const float d = std::abs(diff.y) - climb;
  return d > 0 ? d * d : 0;
}
}  // namespace

// The search takes, of the polygons in its box, the first (in the mesh's order) at the least
// distance, and a point over a polygon within climbing height of it is at distance 0. Every
// polygon at distance 0 lies under a thin column through the point, and a box that holds the
// column meets them in the same order, so when the column's best is at distance 0 it is the
// whole box's answer too, found among a handful of polygons instead of a hundred.
bool NavigationState::snap_near(Vec3 point, Vec3 half_extents, dtPolyRef& ref, Vec3& on_mesh) const {
  const float climb = walkable_climb;
  if (climb < 0 || !holds_column(half_extents, climb)) return false;
  bool over = false;
  Vec3 found;
  const Vec3 column(kColumn, climb + kColumnHeight, kColumn);
  if (dtStatusFailed(query->findNearestPoly(raw(point), raw(column), &filter, &ref, &found.x, &over)) || ref == 0)
    return false;
  if (searched_distance(point, found, over, climb) != 0) return false;
  on_mesh = found;
  return true;
}

namespace {
// How far inside every edge of a lone polygon a point must lie for snap_on, and how far another
// polygon may seem to cross an edge (rounding) and still count as outside, units.
constexpr float kInside = 0.01f, kEdgeSlack = 0.001f;

void polygon_corners(const dtMeshTile& tile, const dtPoly& poly, float* corners) {
  for (int i = 0; i < poly.vertCount; ++i) dtVcopy(&corners[3 * i], &tile.verts[3 * poly.verts[i]]);
}

// The height of polygon `index` of `tile` when all the corners of its detail triangles share it.
// The mesh's height over a point is its detail triangle's corner height plus what the slopes add
// there, or a point along one of the triangles' edges; with no slope that adds +0 to the height
// (+0 times a factor, or the difference of two equal numbers): the height itself, unless it is
// -0 (-0 + +0 is +0), left out.
std::optional<float> flat_height(const dtMeshTile& tile, int index) {
  const dtPoly& poly = tile.polys[index];
  const dtPolyDetail& detail = tile.detailMeshes[index];
  if (detail.triCount == 0) return std::nullopt;
  const float height = tile.verts[3 * poly.verts[0] + 1];
  if (std::signbit(height) && height == 0) return std::nullopt;
  auto at_height = [height](const float* v) { return same_bits(v[1], height); };
  for (int i = 0; i < poly.vertCount; ++i)
    if (!at_height(&tile.verts[3 * poly.verts[i]])) return std::nullopt;
  for (unsigned i = 0; i < detail.vertCount; ++i)
    if (!at_height(&tile.detailVerts[3 * (detail.vertBase + i)])) return std::nullopt;
  return height;
}
}  // namespace

// A point over the hinted polygon, within climbing height and well inside its edges, is at
// distance 0 from it. When no other polygon reaches past those edges, every other polygon is at
// least kInside - kEdgeSlack away on the plane, so at a distance above 0: the hinted polygon is
// the search's only best, whatever the order, and its point is the one the search computes.
bool NavigationState::snap_on(dtPolyRef hint, Vec3 point, Vec3 half_extents, dtPolyRef& ref, Vec3& on_mesh) const {
  const float climb = walkable_climb;
  if (climb < 0 || !holds_column(half_extents, climb) || !mesh->isValidPolyRef(hint)) return false;
  const unsigned index = mesh->decodePolyIdPoly(hint);
  if (index >= lone_polygons.size() || lone_polygons[index].edge_count == 0) return false;
  const LonePolygon& lone = lone_polygons[index];
  for (std::uint32_t i = lone.first_edge; i < lone.first_edge + lone.edge_count; ++i) {
    const EdgeLine& e = edge_lines[i];
    if ((point.x - e.x) * e.normal_x + (point.z - e.z) * e.normal_z <= kInside) return false;
  }
  bool over = false;
  Vec3 found;
  if (lone.flat) {
    // What closestPointOnPoly answers for a point over a flat polygon: the point at its height.
    if (!dtVisfinite(raw(point))) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh->getTileAndPolyByRefUnsafe(hint, &tile, &poly);
    float corners[DT_VERTS_PER_POLYGON * 3];
    polygon_corners(*tile, *poly, corners);
    over = dtPointInPolygon(raw(point), corners, poly->vertCount);
    found = {point.x, lone.height, point.z};
  } else if (dtStatusFailed(query->closestPointOnPoly(hint, raw(point), &found.x, &over))) {
    return false;
  }
  if (!over || searched_distance(point, found, over, climb) != 0) return false;
  ref = hint;
  on_mesh = found;
  return true;
}

void NavigationState::take_mesh(detour::NavMeshPtr baked, detour::QueryPtr baked_query, int polygons) {
  mesh = std::move(baked);
  query = std::move(baked_query);
  polygon_count = polygons;
  const dtMeshTile* tile = mesh->getMaxTiles() == 1 ? static_cast<const dtNavMesh&>(*mesh).getTile(0) : nullptr;
  walkable_climb = tile && tile->header ? tile->header->walkableClimb : -1;
  edge_lines.clear();
  lone_polygons.clear();
  if (walkable_climb < 0 || tile->header->offMeshConCount != 0) return;
  const int count = tile->header->polyCount;
  auto corner = [tile](const dtPoly& p, int i) {
    const float* v = &tile->verts[3 * p.verts[i]];
    return Vec2(v[0], v[2]);
  };
  struct Bounds {
    Vec2 low, high;
  };
  std::vector<Bounds> bounds(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const dtPoly& p = tile->polys[i];
    Bounds& b = bounds[static_cast<std::size_t>(i)];
    b.low = b.high = corner(p, 0);
    for (int k = 1; k < p.vertCount; ++k) {
      b.low = glm::min(b.low, corner(p, k));
      b.high = glm::max(b.high, corner(p, k));
    }
  }
  lone_polygons.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const dtPoly& p = tile->polys[i];
    if (p.getType() != DT_POLYTYPE_GROUND || p.vertCount < 3) continue;
    float twice_area = 0;
    for (int k = 0; k < p.vertCount; ++k) {
      const Vec2 a = corner(p, k), b = corner(p, (k + 1) % p.vertCount);
      twice_area += a.x * b.y - b.x * a.y;
    }
    if (twice_area == 0) continue;
    const std::uint32_t first = static_cast<std::uint32_t>(edge_lines.size());
    bool lone = true;
    for (int k = 0; k < p.vertCount && lone; ++k) {
      const Vec2 a = corner(p, k), d = corner(p, (k + 1) % p.vertCount) - a;
      const float length = glm::length(d);
      if (length == 0) lone = false;
      else {
        const Vec2 in = (twice_area > 0 ? Vec2(-d.y, d.x) : Vec2(d.y, -d.x)) / length;
        edge_lines.push_back({a.x, a.y, in.x, in.y});
      }
    }
    const Bounds& pb = bounds[static_cast<std::size_t>(i)];
    for (int j = 0; j < count && lone; ++j) {
      const Bounds& qb = bounds[static_cast<std::size_t>(j)];
      if (j == i || qb.low.x >= pb.high.x || qb.high.x <= pb.low.x || qb.low.y >= pb.high.y || qb.high.y <= pb.low.y)
        continue;
      // Outside when all its corners lie beyond (or on) the line of one of the edges.
      const dtPoly& q = tile->polys[j];
      bool outside = false;
      for (std::uint32_t e = first; e < edge_lines.size() && !outside; ++e) {
        const EdgeLine& line = edge_lines[e];
        outside = true;
        for (int k = 0; k < q.vertCount && outside; ++k) {
          const Vec2 c = corner(q, k);
          outside = (c.x - line.x) * line.normal_x + (c.y - line.z) * line.normal_z <= kEdgeSlack;
        }
      }
      lone = outside;
    }
    if (lone) {
      const std::optional<float> height = flat_height(*tile, i);
      lone_polygons[static_cast<std::size_t>(i)] = {first, static_cast<std::uint32_t>(p.vertCount), height.has_value(),
                                                    height.value_or(0.0f)};
    } else {
      edge_lines.resize(first);
    }
  }
}

bool NavigationState::place(NavMeshAgent& agent, Vec3 position) {
  unplace(agent);
  dtPolyRef ref = 0;
  Vec3 on_mesh;
  if (!snap(position, Vec3(detour::kSnapReach), ref, on_mesh)) {
    Debug::warning("navigation: " + agent.object().name + " is too far from the nav-mesh to walk on it");
    return false;
  }
  const dtCrowdAgentParams params = detour::crowd_params(agent, 1.0f);
  agent.crowd_index_ = crowd->addAgent(raw(on_mesh), &params);
  if (agent.crowd_index_ < 0) {
    Debug::warning("navigation: the crowd is full; " + agent.object().name + " stands still");
    return false;
  }
  return true;
}

void NavigationState::unplace(NavMeshAgent& agent) {
  if (agent.crowd_index_ >= 0 && crowd) crowd->removeAgent(agent.crowd_index_);
  agent.crowd_index_ = -1;
}

void NavigationState::steer(NavMeshAgent& agent, dtPolyRef ref, Vec3 target, bool target_in_ref) {
  dtCrowdAgent& member = *crowd->getEditableAgent(agent.crowd_index_);
  // Following a unit re-sends a slightly moved destination every frame; a new path request
  // for each would queue behind the crowd's few path searches per step.
  if (member.targetState == DT_CROWDAGENT_TARGET_VALID && !member.partial &&
      glm::distance(vec(member.targetPos), target) < kSlideReach &&
      (slide_within_last_polygon(member.corridor, target, target_in_ref ? ref : 0) ||
       member.corridor.moveTargetPosition(raw(target), query.get(), &filter))) {
    const Vec3 reached = vec(member.corridor.getTarget());
    if (std::abs(reached.x - target.x) < 1e-3f && std::abs(reached.z - target.z) < 1e-3f) {
      dtVcopy(member.targetPos, member.corridor.getTarget());
      member.targetRef = member.corridor.getLastPoly();
      return;
    }
  }
  crowd->requestMoveTarget(agent.crowd_index_, ref, raw(target));
}

// The corridor's slide walks the mesh from its last polygon towards the new end and stops at
// the first polygon that holds the end by dtPointInPolygon; when that is the last polygon itself
// the end is the point as given and the path is cut after the first visit of that polygon. The
// same test on the same corners tells that case apart, without the walk's search setup; the
// nearest-point search has often made it already (snap_on's answers pass it).
bool NavigationState::slide_within_last_polygon(dtPathCorridor& corridor, Vec3 target, dtPolyRef holds_target) const {
  const int count = corridor.getPathCount();
  if (count == 0 || count > kMaxPathKept || !dtVisfinite(raw(target)) || !dtVisfinite(corridor.getTarget()))
    return false;
  const dtPolyRef last = corridor.getLastPoly();
  if (last != holds_target) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh->getTileAndPolyByRef(last, &tile, &poly))) return false;
    float corners[DT_VERTS_PER_POLYGON * 3];
    polygon_corners(*tile, *poly, corners);
    if (!dtPointInPolygon(raw(target), corners, poly->vertCount)) return false;
  }
  const dtPolyRef* path = corridor.getPath();
  const int kept = static_cast<int>(std::find(path, path + count, last) - path) + 1;
  dtPolyRef copy[kMaxPathKept];
  std::copy(path, path + kept, copy);
  corridor.setCorridor(raw(target), copy, kept);
  return true;
}

float NavigationState::remaining_distance(const NavMeshAgent& agent) const {
  dtCrowdAgent& member = *crowd->getEditableAgent(agent.crowd_index_);
  const Vec3 position = vec(member.npos);
  const Vec3 target = vec(member.targetPos);
  switch (member.targetState) {
    case DT_CROWDAGENT_TARGET_NONE:
    case DT_CROWDAGENT_TARGET_FAILED:
    case DT_CROWDAGENT_TARGET_VELOCITY: return kNoPath;
    default: break;
  }
  // Until the search for a new destination is done the corridor still leads to the old one.
  if (glm::distance(vec(member.corridor.getTarget()), target) > 1e-3f) return glm::distance(position, target);
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  const int count = member.corridor.findCorners(corners, flags, polys, kMaxCorners, query.get(), &filter);
  float along = 0;
  Vec3 from = position;
  for (int i = 0; i < count; ++i) {
    along += glm::distance(from, vec(corners + 3 * i));
    from = vec(corners + 3 * i);
  }
  if (count == 0 || !(flags[count - 1] & DT_STRAIGHTPATH_END)) along += glm::distance(from, target);
  return along;
}

bool NavigationState::remaining_distance_below(const NavMeshAgent& agent, float limit) const {
  const dtCrowdAgent& member = *crowd->getAgent(agent.crowd_index_);
  // The path runs from the agent through its corners to a point within 1e-3 of the target (or
  // to the target itself), so it is at least the straight line less that; the margin covers
  // that and the rounding of the sum of up to sixteen legs.
  constexpr float kMargin = 0.05f;
  if (member.targetState != DT_CROWDAGENT_TARGET_NONE && member.targetState != DT_CROWDAGENT_TARGET_FAILED &&
      member.targetState != DT_CROWDAGENT_TARGET_VELOCITY &&
      glm::distance(vec(member.npos), vec(member.targetPos)) >= limit + kMargin)
    return false;
  return remaining_distance(agent) < limit;
}

void NavigationState::drop_mesh() {
  ++mesh_build;
  for (NavMeshAgent* a : agents) a->crowd_index_ = -1;
  crowd.reset();
  query.reset();
  mesh.reset();
  polygon_count = 0;
  walkable_climb = -1;
  edge_lines.clear();
  lone_polygons.clear();
}

}  // namespace mf
