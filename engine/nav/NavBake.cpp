// Baking: the source colliders become one triangle soup in world space; each tile of the grid
// over its bounds is rasterised and built by Recast, then added to a tiled Detour mesh.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSources.h"
#include "engine/nav/NavWorld.h"

namespace engine {
namespace {

// Recast objects must go back through their own free functions; the overloads let one deleter
// serve all five types.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastDeleter>;

// Gives 8 for 5, and 1 for anything up to 1.
int nextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
// The smallest r with 2^r >= v, so 8 gives 3.
int log2i(int v) {
    int r = 0;
    while ((1 << r) < v) ++r;
    return r;
}

// One job serves all tiles of a bake: the bounds in cfg and the triangle list are rewritten for
// each tile, the rest stays. The pointers refer to objects owned by the caller, which must outlive
// the job.
struct TileJob {
    rcConfig cfg;
    const NavMesh::Settings* s;
    const nav::Triangles* soup;
    std::vector<int> tris;  // indices into soup.vertices, three per triangle, of this tile
};

// Solid columns for the square blocks over the tile, as rasterising their faces would give
// (tops walkable, merged with what is already there within the climb).
bool addBlocks(rcContext& ctx, const TileJob& job, rcHeightfield& hf) {
    const rcConfig& cfg = job.cfg;
    const float ics = 1.0f / cfg.cs, ich = 1.0f / cfg.ch;
    const float by = cfg.bmax[1] - cfg.bmin[1];
    for (const nav::Block& b : job.soup->blocks) {
        // Heights are taken relative to the tile floor, as Recast's spans are. Blocks entirely
        // below or above the tile are skipped.
        const float smin = b.min.y - cfg.bmin[1], smax = b.max.y - cfg.bmin[1];
        if (smax < 0 || smin > by) continue;
        // Columns whose cell overlaps the block by more than nothing.
        const int x0 = std::max(0, static_cast<int>(std::floor((b.min.x - cfg.bmin[0]) * ics)));
        // Ceil minus one leaves out a cell that the block only touches. With cells of 0.5 and a
        // block from 1.0 to 2.0 past the tile's edge, the columns are 2 and 3, not 4.
        const int x1 = std::min(hf.width - 1, static_cast<int>(std::ceil((b.max.x - cfg.bmin[0]) * ics)) - 1);
        const int z0 = std::max(0, static_cast<int>(std::floor((b.min.z - cfg.bmin[2]) * ics)));
        const int z1 =
            std::min(hf.height - 1, static_cast<int>(std::ceil((b.max.z - cfg.bmin[2]) * ics)) - 1);
        if (x0 > x1 || z0 > z1) continue;
        const int lo =
            std::clamp(static_cast<int>(std::floor(std::max(smin, 0.0f) * ich)), 0, RC_SPAN_MAX_HEIGHT);
        // The top is at least one unit above the bottom, so a flat block still leaves a span. With
        // cell height 0.1, a block from 0.32 to 0.58 fills 3 to 6.
        const int hi =
            std::clamp(static_cast<int>(std::ceil(std::min(smax, by) * ich)), lo + 1, RC_SPAN_MAX_HEIGHT);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(lo),
                               static_cast<unsigned short>(hi), RC_WALKABLE_AREA, cfg.walkableClimb))
                    return false;
    }
    return true;
}

// One tile's Detour data (allocated by Detour), or null when the tile holds nothing walkable.
unsigned char* buildTile(rcContext& ctx, TileJob& job, int tx, int ty, int& dataSize, int& polys) {
    rcConfig& cfg = job.cfg;
    const nav::Triangles& soup = *job.soup;
    const int nt = static_cast<int>(job.tris.size() / 3);
    const int nv = static_cast<int>(soup.vertices.size() / 3);

    // The owning pointers release each intermediate on every early return below.
    RcPtr<rcHeightfield> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    if (!addBlocks(ctx, job, *hf)) return nullptr;
    if (nt > 0) {
        // Areas start as 0, Recast's null area, and only triangles within the slope limit are
        // marked walkable. Steeper ones are still rasterised, so they block the way.
        std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.vertices.data(), nv, job.tris.data(), nt,
                                areas.data());
        if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), nv, job.tris.data(), areas.data(), nt, *hf,
                                  cfg.walkableClimb))
            return nullptr;
    }
    // The order matters: this pass can make low obstacles within the climb walkable, and the later
    // filters then take away spans beside ledges or without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    if (job.s->filterLedges) rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
        return nullptr;
    // The compact field replaces the solid one, which is freed now to lower peak memory.
    hf.reset();
    // Shrinking the area by the agent's radius lets path queries treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    bool regions = false;
    // Only the watershed method needs a distance field built beforehand. A failed step leaves
    // regions false and ends the tile.
    switch (job.s->partition) {
        case NavMesh::Partition::Watershed:
            regions = rcBuildDistanceField(&ctx, *chf) &&
                      rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
            break;
        case NavMesh::Partition::Monotone:
            regions =
                rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
            break;
        case NavMesh::Partition::Layers:
            regions = rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea);
            break;
    }
    if (!regions) return nullptr;

    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return nullptr;
    if (cset->nconts == 0) return nullptr;
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return nullptr;
    // Vertex indices are 16-bit and 0xffff is reserved, so a tile with that many vertices cannot
    // be stored.
    if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return nullptr;

    // Every walkable polygon is area 0; its flags carry the area bit for the query filters.
    for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) {
            pmesh->areas[i] = NavMesh::WalkableArea;
            pmesh->flags[i] = 1u << NavMesh::WalkableArea;
        } else {
            // Detour's standard filter wants at least one shared flag bit, so zero flags shut the
            // polygon out of queries.
            pmesh->flags[i] = 0;
        }
    }
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // Detour takes these in world units, while the fields of cfg with the same names count cells.
    p.walkableHeight = job.s->agentHeight;
    p.walkableRadius = job.s->agentRadius;
    p.walkableClimb = job.s->agentMaxClimb;
    p.tileX = tx;
    p.tileY = ty;
    p.tileLayer = 0;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    // The bounding volume tree speeds up finding polygons near a point within the tile.
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    // On success the buffer belongs to the caller, who must hand it to a mesh or release it with
    // dtFree.
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) return nullptr;
    polys = pmesh->npolys;
    return data;
}

// Cell sizes must be positive because the bake divides by them. The float tests are written so
// that a NaN fails them too.
bool validSettings(const NavMesh::Settings& s) {
    return s.cellSize > 0 && s.cellHeight > 0 && s.tileSize >= 16 && s.agentHeight > 0 &&
           s.agentRadius >= 0 && s.agentMaxClimb >= 0 && s.agentMaxSlope >= 0 && s.agentMaxSlope < 90;
}

}  // namespace

bool NavMesh::bake(Ref<GameObject> root, const Settings& s) {
    nav::NavWorld& world = nav::NavWorld::get();
    // Clearing comes first, so every failure below leaves the game without a mesh rather than with
    // an outdated one.
    world.clear();
    if (!root) {
        log::warn("nav: bake without a root");
        return false;
    }
    if (!validSettings(s)) {
        log::warn("nav: bake settings out of range");
        return false;
    }
    const nav::Triangles soup = nav::collectSources(*root);
    Vec3 lo, hi;
    if (!soup.bounds(lo, hi)) {
        log::warn("nav: nothing to bake under " + root->name());
        return false;
    }
    float bmin[3] = {lo.x, lo.y, lo.z}, bmax[3] = {hi.x, hi.y, hi.z};
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, s.cellSize, &gw, &gh);
    const int ts = s.tileSize;
    // Rounds up so that a partial tile still counts: 300 cells at 128 per tile give (300 + 127) /
    // 128 = 3.
    const int tw = (gw + ts - 1) / ts, th = (gh + ts - 1) / ts;
    const float tcs = static_cast<float>(ts) * s.cellSize;
    // Tile and polygon indices share 22 bits of a 32-bit Detour reference, leaving the 10 that
    // Detour requires for its salt. A 3 by 2 grid has 6 tiles, rounded to 8, so 3 bits go to tiles
    // and 19 to polygons. The limit of 14 tile bits leaves 8, or 256 polygons per tile.
    const int tileBits = log2i(nextPow2(tw * th));
    if (tileBits > 14) {
        log::warn("nav: the baked area needs too many tiles; raise the tile size");
        return false;
    }
    dtNavMeshParams params{};
    // The origin is the unpadded corner of the bounds, so tile coordinates match tx and ty in the
    // loop below.
    rcVcopy(params.orig, bmin);
    params.tileWidth = tcs;
    params.tileHeight = tcs;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    std::unique_ptr<dtNavMesh, nav::MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        log::error("nav: the mesh could not be set up");
        return false;
    }

    TileJob job{};
    job.s = &s;
    job.soup = &soup;
    rcConfig& cfg = job.cfg;
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes against the agent: height and radius up, climb down. With the defaults this
    // gives 18 cells of height, 3 of climb and 3 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxSimplificationError;
    cfg.minRegionArea = s.minRegionSize * s.minRegionSize;
    cfg.mergeRegionArea = s.mergeRegionSize * s.mergeRegionSize;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = ts;
    // Each tile is built with a margin, so erosion and regions at its edge see the neighbouring
    // geometry and adjoining tiles can meet. With the defaults the border is 6 cells and the width
    // 128 + 12 = 140.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = ts + cfg.borderSize * 2;
    // A distance of 0 turns off Recast's extra height samples; otherwise cells are converted to
    // world units.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

    rcContext ctx(false);
    Stats stats;
    // A block counts as 10 triangles: a top and four sides, two each.
    stats.sourceTriangles = static_cast<int>(soup.indices.size() / 3 + soup.blocks.size() * 10);
    const float border = static_cast<float>(cfg.borderSize) * s.cellSize;
    for (int ty = 0; ty < th; ++ty) {
        for (int tx = 0; tx < tw; ++tx) {
            // With the defaults a tile is 19.2 wide and the border 0.9, so tile 1 spans 18.3 to
            // 39.3 from the origin, which is 140 cells of 0.15.
            cfg.bmin[0] = bmin[0] + static_cast<float>(tx) * tcs - border;
            cfg.bmin[1] = bmin[1];
            cfg.bmin[2] = bmin[2] + static_cast<float>(ty) * tcs - border;
            cfg.bmax[0] = bmin[0] + static_cast<float>(tx + 1) * tcs + border;
            cfg.bmax[1] = bmax[1];
            cfg.bmax[2] = bmin[2] + static_cast<float>(ty + 1) * tcs + border;
            soup.trianglesIn(cfg.bmin[0], cfg.bmin[2], cfg.bmax[0], cfg.bmax[2], job.tris);
            // Blocks are not in the triangle list, so a tile is empty only when both tests say so.
            if (job.tris.empty() && !soup.anyBlockIn(cfg.bmin[0], cfg.bmin[2], cfg.bmax[0], cfg.bmax[2]))
                continue;
            int size = 0, polys = 0;
            unsigned char* data = buildTile(ctx, job, tx, ty, size, polys);
            // A tile that yields no data is left out and the bake goes on with the others.
            if (!data) continue;
            // With this flag the mesh frees the buffer once the tile is added. If adding fails,
            // ownership stays here and the buffer must be released by hand.
            if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(data);
                continue;
            }
            ++stats.tiles;
            stats.polygons += polys;
        }
    }
    if (stats.tiles == 0) {
        log::warn("nav: nothing walkable under " + root->name());
        return false;
    }
    // The finished mesh is handed over only when at least one tile went in, and it is tied to the
    // lifetime of the root's scene.
    world.install(std::move(mesh), root->scene().lifetime(), stats);
    return world.hasMesh();
}

void NavMesh::clear() {
    nav::NavWorld::get().clear();
}

bool NavMesh::hasMesh() {
    return nav::NavWorld::get().hasMesh();
}

std::optional<NavMesh::Hit> NavMesh::samplePosition(Vec3 p, float maxDistance, uint32_t areaMask) {
    const nav::NavWorld& w = nav::NavWorld::get();
    const nav::Nearest n = w.nearest(p, maxDistance, nav::filterFor(areaMask));
    if (n.ref == 0) return std::nullopt;
    // The distance is measured from the point asked for to the point found, height included.
    return Hit{n.point, glm::length(n.point - p)};
}

NavMesh::Stats NavMesh::stats() {
    return nav::NavWorld::get().stats();
}

uint64_t NavMesh::version() {
    return nav::NavWorld::get().version();
}

}  // namespace engine
