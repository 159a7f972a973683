#pragma once
// Procedural meshes, centred on the origin, each one sub-mesh with outward normals and uvs in
// 0..1. Flat faces get their own vertices (hard edges); round surfaces share normals along the
// curve and duplicate the seam vertex for the uvs. Segment counts below 3 count as 3.
#include <memory>

#include "engine/core/Math.h"
#include "engine/gfx/Mesh.h"

namespace engine {

class MeshBuilder {
public:
    // 6 faces x 4 vertices, 36 indices.
    static std::shared_ptr<Mesh> box(Vec3 size = kVec3One);
    // A ramp inside the box of `size`: the floor at -y, the full-height back at +z, the slope
    // rising from the floor's -z edge to the top of the back. 18 vertices, 24 indices.
    static std::shared_ptr<Mesh> wedge(Vec3 size = kVec3One);
    // Along y, caps at +-height/2. 4 (segments + 1) vertices, 12 segments indices.
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // Apex at +height/2, base cap at -height/2. 3 segments + 2 vertices, 6 segments indices.
    static std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // In the xz plane, facing +y. segments + 1 vertices, 3 segments indices.
    static std::shared_ptr<Mesh> disc(float radius = 0.5f, int segments = 24);
    // In the xy plane, facing -z (toward a camera looking along +z). 4 vertices, 6 indices.
    static std::shared_ptr<Mesh> quad(Vec2 size = Vec2(1.0f));
    // Latitude/longitude sphere: (rings + 1)(segments + 1) vertices, 6 segments (rings - 1)
    // indices (one triangle per segment at each pole). rings below 2 count as 2.
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // A flat annulus in the xz plane, facing +y. 2 (segments + 1) vertices, 6 segments indices.
    static std::shared_ptr<Mesh> ring(float innerRadius = 0.25f, float outerRadius = 0.5f, int segments = 24);
};

}  // namespace engine
