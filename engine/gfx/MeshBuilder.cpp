/*
 * Generates basic solids and flat shapes by pushing vertices into a Builder, joining them into
 * triangles by index, and letting done() refresh the bounds and hand the mesh over. Winding is
 * settled in Builder::triangle from the normals, so the shapes may list corners without regard to
 * handedness. Vertex order does matter: the cylinder, cone, sphere and ring compute indices from
 * the layout their loops produce, counting from 0, so their side vertices must be pushed before
 * any cap.
 */
#include "engine/gfx/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Collects vertices and triangles; each triangle is wound so that its front faces along the
// normal it is meant to have, which keeps every builder's winding right by construction.
struct Builder {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();

    uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
        mesh->positions.push_back(p);
        mesh->normals.push_back(n);
        mesh->uvs.push_back(uv);
        return static_cast<uint32_t>(mesh->positions.size() - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
        const auto& p = mesh->positions;
        // For a = (0,0,0), b = (1,0,0), c = (0,0,1) the cross product is (0,-1,0); with outward +y
        // the dot is -1, so b and c swap. A zero dot leaves the order as given.
        if (glm::dot(glm::cross(p[b] - p[a], p[c] - p[a]), outward) < 0.0f) std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& n = mesh->normals;
        // Only the sign of the dot product is used, so the summed normals need no normalising.
        triangle(a, b, c, n[a] + n[b] + n[c]);
    }
    // Corners must follow the outline, since the two triangles share the diagonal a-c.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A flat rectangle: centre, normal and the two half-edges (u to the right, v up, as seen
    // from the front).
    void face(Vec3 center, Vec3 n, Vec3 u, Vec3 v) {
        const uint32_t a = vertex(center - u - v, n, {0, 0});
        const uint32_t b = vertex(center + u - v, n, {1, 0});
        const uint32_t c = vertex(center + u + v, n, {1, 1});
        const uint32_t d = vertex(center - u + v, n, {0, 1});
        quad(a, b, c, d);
    }
    std::shared_ptr<Mesh> done(const char* name) {
        mesh->name = name;
        mesh->markChanged();
        // The explicit move is needed because `mesh` is a member, not a local. The builder holds
        // no mesh afterwards and must not be used again.
        return std::move(mesh);
    }
};

int atLeast3(int segments) {
    return std::max(segments, 3);
}

// A unit direction in the xz plane: angle 0 is +x and a quarter turn is +z.
Vec3 around(float angle) {
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

// A flat cap of `segments` triangles around a centre vertex.
void cap(Builder& b, float radius, float y, Vec3 n, int segments) {
    const uint32_t center = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
        const Vec3 d = around(kTau * static_cast<float>(i) / static_cast<float>(segments));
        // The uvs place the rim on the circle inscribed in the unit square, so direction +x lands
        // on (1, 0.5). Rim vertices follow the centre directly, which the index sums below rely
        // on.
        b.vertex(Vec3(0, y, 0) + d * radius, n, {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.z});
    }
    // The modulo closes the fan on the first rim vertex. No seam duplicate is needed because these
    // uvs depend on position, not on the angle travelled.
    for (int i = 0; i < segments; ++i)
        b.triangle(center, center + 1 + static_cast<uint32_t>(i),
                   center + 1 + static_cast<uint32_t>((i + 1) % segments));
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::box(Vec3 size) {
    Builder b;
    const Vec3 h = size * 0.5f;
    const Vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    // Seen from the +z side, right is -x, so u is negated to keep the texture from appearing
    // mirrored. The other faces choose u and v by the same rule.
    b.face(z, kVec3Forward, -x, y);
    b.face(-z, -kVec3Forward, x, y);
    b.face(x, kVec3Right, z, y);
    b.face(-x, -kVec3Right, -z, y);
    b.face(y, kVec3Up, x, z);
    b.face(-y, -kVec3Up, x, -z);
    return b.done("Box");
}

std::shared_ptr<Mesh> MeshBuilder::wedge(Vec3 size) {
    Builder b;
    const Vec3 h = size * 0.5f;
    const Vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    b.face(-y, -kVec3Up, x, -z);
    b.face(z, kVec3Forward, -x, y);
    // Perpendicular to the slope direction (0, size.y, size.z), since the products cancel. For
    // size.y = 3 and size.z = 4 it is (0, 0.8, -0.6), up and toward -z.
    const Vec3 slopeNormal = glm::normalize(Vec3(0.0f, size.z, -size.y));
    // The slope passes through the box centre, so the origin is its middle and y + z reaches the
    // top back edge.
    b.face(Vec3(0.0f), slopeNormal, x, y + z);
    // Both side triangles list their corners in the same order; the outward normal makes
    // Builder::triangle flip whichever one needs it.
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 n = kVec3Right * side;
        const uint32_t front = b.vertex(x * side - y - z, n, {0, 0});
        const uint32_t backLow = b.vertex(x * side - y + z, n, {1, 0});
        const uint32_t backHigh = b.vertex(x * side + y + z, n, {1, 1});
        b.triangle(front, backLow, backHigh);
    }
    return b.done("Wedge");
}

std::shared_ptr<Mesh> MeshBuilder::cylinder(float radius, float height, int segments) {
    Builder b;
    segments = atLeast3(segments);
    const float hy = height * 0.5f;
    // The loop runs one step past the last segment, repeating the first position with u = 1, so
    // the texture does not run backwards across the final quad.
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 d = around(kTau * u);
        b.vertex(d * radius + Vec3(0, -hy, 0), d, {u, 0});
        b.vertex(d * radius + Vec3(0, hy, 0), d, {u, 1});
    }
    // Column i has its bottom vertex at 2i and its top at 2i + 1. With 3 segments the last quad is
    // 4, 6, 7, 5.
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
        b.quad(2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1);
    // The caps add their own rim vertices, so the edge between side and cap stays hard.
    cap(b, radius, hy, kVec3Up, segments);
    cap(b, radius, -hy, -kVec3Up, segments);
    return b.done("Cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::cone(float radius, float height, int segments) {
    Builder b;
    segments = atLeast3(segments);
    const float hy = height * 0.5f;
    auto slantNormal = [&](float angle) {
        const Vec3 d = around(angle);
        // In the (outward, up) plane the side runs along (-radius, height), and (height, radius)
        // is perpendicular to it. Radius 3 and height 4 give 0.8 outward and 0.6 up.
        return glm::normalize(Vec3(d.x * height, radius, d.z * height));
    };
    // One apex vertex per segment, with the normal of that segment's middle.
    for (int i = 0; i < segments; ++i) {
        const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        b.vertex({0, hy, 0}, slantNormal(kTau * u), {u, 1});
    }
    const uint32_t ring = static_cast<uint32_t>(segments);
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        b.vertex(around(kTau * u) * radius + Vec3(0, -hy, 0), slantNormal(kTau * u), {u, 0});
    }
    // Apex vertices fill 0 to segments - 1 and the rim starts at `ring`. With 4 segments the last
    // triangle is 3, 7, 8.
    for (uint32_t i = 0; i < ring; ++i) b.triangle(i, ring + i, ring + i + 1);
    cap(b, radius, -hy, -kVec3Up, segments);
    return b.done("Cone");
}

std::shared_ptr<Mesh> MeshBuilder::disc(float radius, int segments) {
    Builder b;
    cap(b, radius, 0.0f, kVec3Up, atLeast3(segments));
    return b.done("Disc");
}

std::shared_ptr<Mesh> MeshBuilder::quad(Vec2 size) {
    Builder b;
    b.face(Vec3(0.0f), -kVec3Forward, Vec3(size.x * 0.5f, 0, 0), Vec3(0, size.y * 0.5f, 0));
    return b.done("Quad");
}

std::shared_ptr<Mesh> MeshBuilder::sphere(float radius, int segments, int rings) {
    Builder b;
    segments = atLeast3(segments);
    // With a single ring both pole tests below would skip every triangle.
    rings = std::max(rings, 2);
    const uint32_t columns = static_cast<uint32_t>(segments) + 1;
    for (int j = 0; j <= rings; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rings);
        // Rows run from the +y pole (polar 0) to the -y pole (pi), so v is stored as 1 - v to put
        // 1 at the top.
        const float polar = std::numbers::pi_v<float> * v;
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const Vec3 d = around(kTau * u);
            const Vec3 n(d.x * std::sin(polar), std::cos(polar), d.z * std::sin(polar));
            b.vertex(n * radius, n, {u, 1.0f - v});
        }
    }
    for (uint32_t j = 0; j < static_cast<uint32_t>(rings); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            // a and bb lie on row j, d and c beneath them on row j + 1. With 4 segments (5
            // columns), j = 1 and i = 2 give a = 7, bb = 8, c = 13, d = 12. On row 0 a and bb meet
            // at the pole; on the last row c and d do.
            const uint32_t a = j * columns + i, c = (j + 1) * columns + i + 1;
            const uint32_t bb = a + 1, d = c - 1;
            // The pole rows meet in one point: one triangle per segment there.
            if (j != 0) b.triangle(a, bb, c);
            if (j + 1 != static_cast<uint32_t>(rings)) b.triangle(a, c, d);
        }
    }
    return b.done("Sphere");
}

std::shared_ptr<Mesh> MeshBuilder::ring(float innerRadius, float outerRadius, int segments) {
    Builder b;
    segments = atLeast3(segments);
    for (int i = 0; i <= segments; ++i) {
        const Vec3 d = around(kTau * static_cast<float>(i) / static_cast<float>(segments));
        for (float r : {innerRadius, outerRadius}) {
            // Scaling by the share of the outer radius makes the uvs a flat projection: radii 0.25
            // and 0.5 put the inner vertex at angle 0 on (0.75, 0.5). The test avoids dividing by
            // a zero outer radius.
            const float t = outerRadius > 0.0f ? r / outerRadius : 0.0f;
            b.vertex(d * r, kVec3Up, {0.5f + 0.5f * d.x * t, 0.5f + 0.5f * d.z * t});
        }
    }
    // Inner vertices are even and outer ones odd, so this order walks round the outline of one
    // segment.
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
        b.quad(2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2);
    return b.done("Ring");
}

}  // namespace engine
