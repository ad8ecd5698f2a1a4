#include "platform/backends/detour/nav_mesh_bake.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/log.h"

namespace mf::detour {
namespace {

// Sends the library's warnings and errors to the debug log.
class LogContext : public rcContext {
 public:
  LogContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_PROGRESS) return;
    const std::string line = "navigation: " + std::string(msg, static_cast<std::size_t>(len));
    if (category == RC_LOG_ERROR)
      Debug::error(line);
    else
      Debug::warning(line);
  }
};

template <class T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

rcConfig make_config(const NavGeometry& g, const NavMeshSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cell_size;
  cfg.ch = s.cell_height;
  cfg.walkableSlopeAngle = s.max_slope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.max_climb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = 1.0f * cfg.ch;
  rcCalcBounds(g.vertices.data(), g.vertex_count(), cfg.bmin, cfg.bmax);
  if (g.reference_height) {
    // A flat surface is voxelised to the top of the cell it falls in: put the main surface
    // just under a cell boundary so the mesh lies on it.
    const float above = *g.reference_height - cfg.bmin[1];
    cfg.bmin[1] = *g.reference_height - (std::ceil(above / cfg.ch) + 0.98f) * cfg.ch;
  }
  // Headroom above the highest surface, so spans on top of it are not clipped.
  cfg.bmax[1] += s.agent_height;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

bool fail(const char* what) {
  Debug::error(std::string("navigation: nav-mesh bake failed at ") + what);
  return false;
}

// Voxelises the geometry into a compact heightfield with blockers and edges cut away.
bool build_compact(rcContext& ctx, const NavGeometry& g, const rcConfig& cfg, rcCompactHeightfield& chf) {
  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");
  std::vector<unsigned char> areas(static_cast<std::size_t>(g.triangle_count()), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), g.vertex_count(), g.triangles.data(),
                          g.triangle_count(), areas.data());
  if (!rcRasterizeTriangles(&ctx, g.vertices.data(), g.vertex_count(), g.triangles.data(), areas.data(),
                            g.triangle_count(), *solid, cfg.walkableClimb))
    return fail("rasterisation");
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, chf))
    return fail("compact heightfield");
  // Blockers are cut before the erosion so that it grows them by the agent radius too.
  for (const NavBlockerShape& b : g.blockers)
    rcMarkConvexPolyArea(&ctx, b.outline.data(), static_cast<int>(b.outline.size() / 3), b.y_min, b.y_max,
                         RC_NULL_AREA, chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, chf)) return fail("erosion");
  return true;
}

bool build_polygons(rcContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf, rcPolyMesh& pmesh,
                    rcPolyMeshDetail& dmesh) {
  if (!rcBuildDistanceField(&ctx, chf)) return fail("distance field");
  if (!rcBuildRegions(&ctx, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
  ContoursPtr contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("contours");
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, pmesh)) return fail("polygons");
  if (!rcBuildPolyMeshDetail(&ctx, pmesh, chf, cfg.detailSampleDist, cfg.detailSampleMaxError, dmesh))
    return fail("detail mesh");
  return true;
}

using TileData = std::vector<unsigned char>;

// The serialised tile of a baked mesh; empty on failure (logged).
TileData make_tile(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const rcConfig& cfg,
                   const NavMeshSettings& s) {
  dtNavMeshCreateParams params{};
  params.verts = pmesh.verts;
  params.vertCount = pmesh.nverts;
  params.polys = pmesh.polys;
  params.polyAreas = pmesh.areas;
  params.polyFlags = pmesh.flags;
  params.polyCount = pmesh.npolys;
  params.nvp = pmesh.nvp;
  params.detailMeshes = dmesh.meshes;
  params.detailVerts = dmesh.verts;
  params.detailVertsCount = dmesh.nverts;
  params.detailTris = dmesh.tris;
  params.detailTriCount = dmesh.ntris;
  params.walkableHeight = s.agent_height;
  params.walkableRadius = s.agent_radius;
  params.walkableClimb = s.max_climb;
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    fail("tile data");
    return {};
  }
  TileData tile(data, data + size);
  dtFree(data);
  return tile;
}

// A mesh of its own over a copy of the tile (the mesh frees its data).
NavMeshPtr mesh_from_tile(const TileData& tile) {
  const int size = static_cast<int>(tile.size());
  auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
  if (!data) {
    fail("mesh init");
    return nullptr;
  }
  std::memcpy(data, tile.data(), tile.size());
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    fail("mesh init");
    return nullptr;
  }
  return mesh;
}

// The bake depends on nothing but its input, and every load of a scene brings the same input:
// the last few tiles baked are kept and a load with the same geometry and settings reuses one.
struct BakeKey {
  std::vector<float> numbers;  // the geometry and settings, flattened
  std::vector<int> triangles;
  bool operator==(const BakeKey&) const = default;
};

BakeKey key_of(const NavGeometry& g, const NavMeshSettings& s) {
  BakeKey key;
  key.numbers = g.vertices;
  for (const NavBlockerShape& b : g.blockers) {
    key.numbers.push_back(static_cast<float>(b.outline.size()));
    key.numbers.insert(key.numbers.end(), b.outline.begin(), b.outline.end());
    key.numbers.push_back(b.y_min);
    key.numbers.push_back(b.y_max);
  }
  key.numbers.push_back(g.reference_height ? 1.0f : 0.0f);
  key.numbers.push_back(g.reference_height.value_or(0.0f));
  key.numbers.insert(key.numbers.end(), {s.cell_size, s.cell_height, s.agent_radius, s.agent_height, s.max_climb,
                                         s.max_slope, static_cast<float>(g.vertices.size())});
  key.triangles = g.triangles;
  return key;
}

struct BakedTile {
  BakeKey key;
  TileData tile;
  int polygon_count = 0;
};

class TileCache {
 public:
  // A fresh mesh over the kept tile baked from `key`, if there is one.
  std::optional<BakedNavMesh> reuse(const BakeKey& key) {
    std::lock_guard lock(guard_);
    for (const BakedTile& t : tiles_)
      if (t.key == key) {
        BakedNavMesh out;
        out.mesh = mesh_from_tile(t.tile);
        if (out.mesh) out.polygon_count = t.polygon_count;
        return out;
      }
    return std::nullopt;
  }
  void keep(BakedTile tile) {
    std::lock_guard lock(guard_);
    if (tiles_.size() == kKept) tiles_.pop_front();
    tiles_.push_back(std::move(tile));
  }

 private:
  static constexpr std::size_t kKept = 4;
  std::mutex guard_;
  std::deque<BakedTile> tiles_;
};

TileCache& tile_cache() {
  static TileCache cache;
  return cache;
}

}  // namespace

BakedNavMesh bake_nav_mesh(const NavGeometry& g, const NavMeshSettings& s) {
  if (g.triangle_count() == 0) return {};
  BakeKey key = key_of(g, s);
  if (std::optional<BakedNavMesh> kept = tile_cache().reuse(key)) return std::move(*kept);
  LogContext ctx;
  const rcConfig cfg = make_config(g, s);
  CompactPtr chf(rcAllocCompactHeightfield());
  PolyMeshPtr pmesh(rcAllocPolyMesh());
  DetailPtr dmesh(rcAllocPolyMeshDetail());
  if (!chf || !pmesh || !dmesh) return {};
  if (!build_compact(ctx, g, cfg, *chf) || !build_polygons(ctx, cfg, *chf, *pmesh, *dmesh)) return {};
  if (pmesh->npolys == 0) {
    Debug::warning("navigation: the walkable geometry leaves no room for an agent; no nav-mesh");
    return {};
  }
  // The default query filter only accepts polygons with a flag set.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = kWalkableFlag;
  TileData tile = make_tile(*pmesh, *dmesh, cfg, s);
  if (tile.empty()) return {};
  BakedNavMesh out;
  out.mesh = mesh_from_tile(tile);
  if (!out.mesh) return {};
  out.polygon_count = pmesh->npolys;
  tile_cache().keep({std::move(key), std::move(tile), out.polygon_count});
  return out;
}

}  // namespace mf::detour
