/*
 * Turns the colliders under a root into world-space geometry for the bake. Boxes square to the
 * world are kept as blocks, while tilted boxes and meshes become triangles. Spheres and capsules
 * are first replaced by a bounding box and then take the box route. Each added triangle also
 * records its floor-plan bounds, so the per-tile queries can reject it without reading its
 * vertices. Those bounds, the vertices and the indices must therefore grow together, which
 * Triangles::add() ensures.
 */
#include "engine/nav/NavSources.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"

namespace engine::nav {
namespace {

// The corners must run around the edge of the quad, since it is split along the diagonal from a to
// c.
void addQuad(Triangles& t, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    // Wind both halves so that the normal faces out of the box.
    auto tri = [&](Vec3 p, Vec3 q, Vec3 r) {
        // A negative dot product means the normal points inward, and swapping two corners reverses
        // it. Recast's slope test needs floors whose normals point up.
        if (glm::dot(glm::cross(q - p, r - p), outward) < 0) std::swap(q, r);
        t.add(&p.x, &q.x, &r.x);
    };
    tri(a, b, c);
    tri(a, c, d);
}

// Each half-axis along exactly one world axis, all three different ones.
bool squareToTheWorld(const physics::WorldShape& s) {
    // Bit k is set once an axis is taken. A box turned 90 degrees about y still passes, as its x
    // and z half-axes only trade places.
    int seen = 0;
    for (const Vec3& e : s.e) {
        const float len = glm::length(e);
        if (len <= 0) return false;
        int axis = -1;
        for (int k = 0; k < 3; ++k) {
            // The tolerance scales with the half-axis, so rounding left by a rotation does not
            // disqualify a box of any size.
            if (std::abs(e[k]) <= 1e-6f * len) continue;
            if (axis >= 0) return false;
            axis = k;
        }
        if (axis < 0 || (seen & (1 << axis))) return false;
        seen |= 1 << axis;
    }
    return true;
}

// The box's top face (the face turned most upward) and the four faces around it.
void addBox(Triangles& t, const physics::WorldShape& s) {
    if (squareToTheWorld(s)) {
        const physics::Aabb b = s.bounds();
        t.blocks.push_back({b.min, b.max});
        return;
    }
    int up = 0;
    float best = -1;
    for (int i = 0; i < 3; ++i) {
        const float len = glm::length(s.e[i]);
        // Dividing by the length compares directions alone; otherwise a long, slightly tilted side
        // could beat the real top.
        const float y = len > 0 ? std::abs(s.e[i].y) / len : 0;
        if (y > best) {
            best = y;
            up = i;
        }
    }
    // An axis pointing down is negated, so an upside-down box still gets its upper face.
    const Vec3 top = s.e[up].y >= 0 ? s.e[up] : -s.e[up];
    const Vec3 u = s.e[(up + 1) % 3], v = s.e[(up + 2) % 3];
    const Vec3 c = s.center;
    auto corner = [&](float h, float a, float b) { return c + top * h + u * a + v * b; };
    addQuad(t, corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1), top);
    // Each row holds a side's outward direction and the two ends of its edge as signs along u and
    // v. The bottom face is left out.
    const struct {
        Vec3 dir;
        float a0, b0, a1, b1;
    } sides[4] = {{u, 1, -1, 1, 1}, {-u, -1, 1, -1, -1}, {v, 1, 1, -1, 1}, {-v, -1, -1, 1, -1}};
    for (const auto& sd : sides)
        addQuad(t, corner(-1, sd.a0, sd.b0), corner(-1, sd.a1, sd.b1), corner(1, sd.a1, sd.b1),
                corner(1, sd.a0, sd.b0), sd.dir);
}

// The mesh's triangles in world space; a mirroring transform flips them so their fronts (and
// the normals of floors) still point out.
void addMesh(Triangles& t, const MeshCollider& c) {
    if (!c.mesh || !c.mesh->valid()) return;
    const physics::Affine m = physics::Affine::fromMat4(c.transform().localToWorld());
    // A scale of (-1, 1, 1) has determinant -1 and reverses the winding, which the swap below
    // restores.
    const bool mirrored = glm::determinant(m.linear) < 0;
    const auto& idx = c.mesh->indices;
    const auto& pos = c.mesh->positions;
    // Leftover indices that do not make a full triangle are ignored.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec3 a = m.point(pos[idx[i]]);
        Vec3 b = m.point(pos[idx[i + 1]]), d = m.point(pos[idx[i + 2]]);
        if (mirrored) std::swap(b, d);
        t.add(&a.x, &b.x, &d.x);
    }
}

}  // namespace

// Vertices are not shared: each triangle appends three, so the second starts at base 3. Its bounds
// are stored as min x, min z, max x, max z.
void Triangles::add(const float* a, const float* b, const float* c) {
    const int base = static_cast<int>(vertices.size() / 3);
    for (const float* p : {a, b, c}) vertices.insert(vertices.end(), p, p + 3);
    indices.insert(indices.end(), {base, base + 1, base + 2});
    boxes.insert(boxes.end(), {std::min({a[0], b[0], c[0]}), std::min({a[2], b[2], c[2]}),
                               std::max({a[0], b[0], c[0]}), std::max({a[2], b[2], c[2]})});
}

void Triangles::trianglesIn(float minX, float minZ, float maxX, float maxZ, std::vector<int>& out) const {
    out.clear();
    const size_t n = indices.size() / 3;
    for (size_t i = 0; i < n; ++i) {
        const float* b = &boxes[4 * i];
        // Touching bounds count as overlap, so a triangle on a border goes to the tiles on both
        // sides.
        if (b[0] > maxX || b[2] < minX || b[1] > maxZ || b[3] < minZ) continue;
        out.insert(out.end(), {indices[3 * i], indices[3 * i + 1], indices[3 * i + 2]});
    }
}

bool Triangles::anyBlockIn(float minX, float minZ, float maxX, float maxZ) const {
    for (const Block& b : blocks)
        if (b.min.x <= maxX && b.max.x >= minX && b.min.z <= maxZ && b.max.z >= minZ) return true;
    return false;
}

// The outputs are left untouched when there is no geometry. Blocks are merged separately because
// they have no vertices.
bool Triangles::bounds(Vec3& min, Vec3& max) const {
    if (empty()) return false;
    min = Vec3(std::numeric_limits<float>::max());
    max = -min;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const Vec3 v(vertices[i], vertices[i + 1], vertices[i + 2]);
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    for (const Block& b : blocks) {
        min = glm::min(min, b.min);
        max = glm::max(max, b.max);
    }
    return true;
}

Triangles collectSources(const GameObject& root) {
    Triangles t;
    for (const Ref<Collider>& ref : root.getComponentsInChildren<Collider>()) {
        const Collider& c = *ref;
        // Triggers and controllers are not solid ground, so they are skipped even when flagged as
        // sources.
        if (!c.navSource || c.isTrigger || c.isController() || !c.isActiveAndEnabled()) continue;
        if (const auto* m = dynamic_cast<const MeshCollider*>(&c)) {
            addMesh(t, *m);
            continue;
        }
        const physics::WorldShape s = c.worldShape();
        if (s.kind == physics::WorldShape::Kind::Box) {
            addBox(t, s);
            continue;
        }
        // Spheres and capsules stand in as their bounding boxes.
        const physics::Aabb b = s.bounds();
        // The half-axes lie along the world axes, so with a non-zero size addBox() stores this as
        // a block.
        physics::WorldShape box;
        box.kind = physics::WorldShape::Kind::Box;
        box.center = (b.min + b.max) * 0.5f;
        const Vec3 h = (b.max - b.min) * 0.5f;
        box.e[0] = {h.x, 0, 0};
        box.e[1] = {0, h.y, 0};
        box.e[2] = {0, 0, h.z};
        addBox(t, box);
    }
    return t;
}

}  // namespace engine::nav
