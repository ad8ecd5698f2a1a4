#pragma once
// Owning pointers for the library's objects, which come from its own alloc/free pairs.

#include <memory>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace mf::detour {

struct NavMeshFree {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryFree {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdFree {
  void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshFree>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryFree>;
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdFree>;

}  // namespace mf::detour
