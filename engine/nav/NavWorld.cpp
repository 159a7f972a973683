/*
 * Keeps the one current navigation mesh together with the Detour query that searches it, and
 * answers position and path questions against it. install() swaps in a new mesh and ties it to a
 * scene's lifetime, and clear() drops both and raises the version, so a holder of polygon refs can
 * tell that they are stale. The questions all go through the query, and with no mesh or a failed
 * search they fall back to a zero ref, the caller's own point or an empty list. Refs passed to
 * slide(), onSurface() and corners() must come from the mesh now installed.
 */
#include "engine/nav/NavWorld.h"

#include <cmath>

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"

namespace engine::nav {
namespace {

// Size of the search's node pool. A search that runs out of nodes ends in a partial path, which
// corners() reports as unreachable.
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 1024;

const float* f3(const Vec3& v) {
    return &v.x;
}

}  // namespace

dtQueryFilter filterFor(uint32_t areaMask) {
    dtQueryFilter f;
    // Detour's flags are 16 bits wide, so areas above 15 cannot be selected. A mask of 9 admits
    // areas 0 and 3; a mask of 0 admits nothing.
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffffu));
    f.setExcludeFlags(0);
    return f;
}

NavWorld& NavWorld::get() {
    static NavWorld w;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        addResetHook([] { NavWorld::get().clear(); });
    }
    return w;
}

void NavWorld::install(std::unique_ptr<dtNavMesh, MeshDeleter> mesh, const Lifetime& sceneLifetime,
                       NavMesh::Stats stats) {
    // The old mesh goes first, so a failure below leaves the world empty, not on the previous
    // mesh.
    clear();
    std::unique_ptr<dtNavMeshQuery, MeshDeleter> q(dtAllocNavMeshQuery());
    if (!q || dtStatusFailed(q->init(mesh.get(), kQueryNodes))) {
        log::error("nav: the mesh query could not be set up");
        return;
    }
    mesh_ = std::move(mesh);
    query_ = std::move(q);
    stats_ = stats;
    sceneLifetime_ = sceneLifetime;
    // Read after clear() has raised it, so a later clear() or install() makes this hook a no-op.
    const uint64_t mine = version_;
    sceneHook_ = sceneLifetime_.onEnd([mine] {
        NavWorld& w = NavWorld::get();
        if (w.version_ == mine) {
            w.sceneHook_ = 0;  // the lifetime is ending: nothing to unregister
            w.clear();
        }
    });
}

void NavWorld::clear() {
    if (sceneHook_ != 0) sceneLifetime_.removeOnEnd(sceneHook_);
    sceneHook_ = 0;
    sceneLifetime_ = Lifetime();
    // The query points into the mesh and is released before it.
    query_.reset();
    mesh_.reset();
    stats_ = {};
    ++version_;
}

Nearest NavWorld::nearest(Vec3 p, float d, const dtQueryFilter& filter) const {
    Nearest n;
    if (!query_ || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(d) ||
        d < 0)
        return n;
    const Vec3 extents(d, d, d);
    dtPolyRef ref = 0;
    Vec3 pt = p;
    if (dtStatusFailed(query_->findNearestPoly(f3(p), f3(extents), &filter, &ref, &pt.x)) || ref == 0)
        return n;
    // The search box reaches farther at its corners than d: with d = 1, a point off by (0.9, 0.9,
    // 0) is about 1.27 away and is refused.
    if (glm::length(pt - p) > d) return n;
    n.ref = ref;
    n.point = pt;
    return n;
}

Vec3 NavWorld::onSurface(dtPolyRef ref, Vec3 p) const {
    Vec3 c = p;
    bool over = false;
    if (!query_ || dtStatusFailed(query_->closestPointOnPoly(ref, f3(p), &c.x, &over))) return p;
    return c;
}

Nearest NavWorld::slide(dtPolyRef ref, Vec3 from, Vec3 to, const dtQueryFilter& filter) const {
    Nearest n{ref, from};
    if (!query_) return n;
    dtPolyRef visited[64];
    int count = 0;
    Vec3 result = from;
    if (dtStatusFailed(
            query_->moveAlongSurface(ref, f3(from), f3(to), &filter, &result.x, visited, &count, 64)) ||
        count == 0)
        return n;
    n.ref = visited[count - 1];
    // moveAlongSurface does not project its result onto the surface height, so that is done here
    // on the last polygon visited.
    n.point = onSurface(n.ref, result);
    return n;
}

std::vector<Vec3> NavWorld::corners(dtPolyRef startRef, Vec3 start, dtPolyRef endRef, Vec3 end,
                                    const dtQueryFilter& filter) const {
    std::vector<Vec3> out;
    if (!query_) return out;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    const dtStatus st =
        query_->findPath(startRef, endRef, f3(start), f3(end), &filter, polys.data(), &count, kMaxPathPolys);
    // A partial path ends short of the destination: unreachable.
    if (dtStatusFailed(st) || dtStatusDetail(st, DT_PARTIAL_RESULT) || count == 0 ||
        polys[count - 1] != endRef)
        return out;
    std::vector<float> pts(3 * kMaxPathPolys);
    std::vector<unsigned char> flags(kMaxPathPolys);
    std::vector<dtPolyRef> refs(kMaxPathPolys);
    int n = 0;
    if (dtStatusFailed(query_->findStraightPath(f3(start), f3(end), polys.data(), count, pts.data(),
                                                flags.data(), refs.data(), &n, kMaxPathPolys)))
        return out;
    for (int i = 0; i < n; ++i) {
        if (flags[i] & DT_STRAIGHTPATH_START) continue;
        out.emplace_back(pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]);
    }
    // Keeps an empty list meaning only "unreachable" when no corner but the start came back.
    if (out.empty()) out.push_back(end);
    return out;
}

}  // namespace engine::nav
