#pragma once
// Engine-internal: the triangles a bake reads, gathered from the navSource colliders under a
// root, in world space and in a fixed order (objects in pre-order, components in add order), so
// equal scenes give equal meshes.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine::nav {

// A box standing square to the world axes: it is rasterised as solid columns, much faster than
// its triangles and the same walkable top.
struct Block {
    Vec3 min, max;
};

struct Triangles {
    std::vector<Block> blocks;
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> indices;     // three vertex indices per triangle; the normal of a surface
                                  // one can stand on points up (Recast's winding)
    std::vector<float> boxes;     // per triangle: min x, min z, max x, max z

    void add(const float* a, const float* b, const float* c);
    // Vertex indices of the triangles whose floor-plan box meets the rectangle.
    void trianglesIn(float minX, float minZ, float maxX, float maxZ, std::vector<int>& out) const;
    bool anyBlockIn(float minX, float minZ, float maxX, float maxZ) const;
    bool empty() const { return blocks.empty() && indices.empty(); }
    // Bounds of everything (false when empty).
    bool bounds(Vec3& min, Vec3& max) const;
};

Triangles collectSources(const GameObject& root);

}  // namespace engine::nav
