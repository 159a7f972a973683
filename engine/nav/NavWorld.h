#pragma once
// Engine-internal: the current Detour mesh and its query object, and the few queries agents and
// sampling share. Detour's own allocator owns the mesh data; the handles free it.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine::nav {

struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

// Polygons carry flags = 1 << area, so an area mask is a Detour include mask.
dtQueryFilter filterFor(uint32_t areaMask);

struct Nearest {
    dtPolyRef ref = 0;
    Vec3 point{0.0f, 0.0f, 0.0f};
};

class NavWorld {
public:
    static NavWorld& get();

    void install(std::unique_ptr<dtNavMesh, MeshDeleter> mesh, const Lifetime& sceneLifetime,
                 NavMesh::Stats stats);
    void clear();
    bool hasMesh() const { return query_ != nullptr; }
    uint64_t version() const { return version_; }
    const NavMesh::Stats& stats() const { return stats_; }
    const dtNavMeshQuery* query() const { return query_.get(); }

    // The nearest polygon point within the box of half-extents (d, d, d) and 3D distance d.
    Nearest nearest(Vec3 p, float d, const dtQueryFilter& filter) const;
    // Moves from (ref, from) toward `to` along the surface; the result stands on the detail mesh.
    Nearest slide(dtPolyRef ref, Vec3 from, Vec3 to, const dtQueryFilter& filter) const;
    // The corners of the path from (startRef, start) to (endRef, end), the end included and the
    // start not; empty when the end cannot be reached.
    std::vector<Vec3> corners(dtPolyRef startRef, Vec3 start, dtPolyRef endRef, Vec3 end,
                              const dtQueryFilter& filter) const;
    // The surface height under p on polygon ref (p itself when that fails).
    Vec3 onSurface(dtPolyRef ref, Vec3 p) const;

private:
    NavWorld() = default;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, MeshDeleter> query_;
    Lifetime sceneLifetime_;
    uint64_t sceneHook_ = 0;
    uint64_t version_ = 0;
    NavMesh::Stats stats_;
};

}  // namespace engine::nav
