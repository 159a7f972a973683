#pragma once
// NavMesh: the one navigation mesh of the running game, baked with Recast and queried with
// Detour.
//
// - bake(root, settings) is synchronous and deterministic for identical input. Its sources are
//   the enabled, solid colliders flagged navSource on active objects under root: boxes give their
//   top face and sides, spheres and capsules their bounding box, mesh colliders their triangles.
//   A new bake replaces the mesh (also when it finds nothing to bake); the mesh ends with the
//   scene of `root`.
// - Areas: bit i of a mask is area i; AllAreas = ~0u. Every baked polygon is area 0 (walkable).
//   Areas 1 (not walkable) and 2 (jump) exist but are never baked, so a mask without bit 0
//   never hits.
// - samplePosition(p, d, mask): the nearest point on a matching polygon within half-extents
//   (d, d, d), rejected when its 3D distance is more than d. Non-finite input is a miss.
// Heights on the mesh come from its detail mesh and stay within about one cell height (0.1) of
// the source surface.
#include <cstdint>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class NavMesh {
public:
    static constexpr uint32_t AllAreas = ~0u;
    static constexpr int WalkableArea = 0;
    static constexpr int NotWalkableArea = 1;
    static constexpr int JumpArea = 2;

    // How Recast splits the walkable area into regions before tracing polygons.
    enum class Partition { Watershed, Monotone, Layers };

    struct Settings {
        float agentRadius = 0.4f;
        float agentHeight = 1.8f;
        float agentMaxClimb = 0.35f;
        float agentMaxSlope = 40.0f;  // degrees
        float cellSize = 0.15f;
        float cellHeight = 0.1f;
        // Tiles of tileSize x tileSize cells; a course is long and narrow, and fewer, larger
        // tiles bake faster (see bench_nav_bake).
        int tileSize = 128;
        float maxEdgeLength = 12.0f;
        float maxSimplificationError = 1.3f;
        int minRegionSize = 8;              // cells per side of the smallest island kept
        int mergeRegionSize = 20;           // cells per side of regions merged into neighbours
        float detailSampleDistance = 6.0f;  // in cells
        float detailSampleMaxError = 1.0f;  // in cell heights
        Partition partition = Partition::Monotone;
        bool filterLedges = false;
    };

    struct Hit {
        Vec3 position;
        float distance;
    };

    struct Stats {
        int sourceTriangles = 0;
        int tiles = 0;
        int polygons = 0;
    };

    // False (with a log line) when nothing walkable came out; the old mesh is gone either way.
    static bool bake(Ref<GameObject> root, const Settings& settings);
    static bool bake(Ref<GameObject> root) { return bake(std::move(root), Settings{}); }
    static void clear();
    static bool hasMesh();
    static std::optional<Hit> samplePosition(Vec3 p, float maxDistance, uint32_t areaMask = AllAreas);
    static Stats stats();
    // Changes with every bake and clear.
    static uint64_t version();
};

}  // namespace engine
