/*
 * Builds each basic shape and checks its geometry from the raw arrays: counts, unit normals,
 * texture coordinates within 0..1, and triangles wound to face outward. A table holds the expected
 * numbers with either an interior point for closed shapes or a facing for flat ones, and one loop
 * applies the same checks to every row. Separate tests cover exact box and sphere positions, the
 * wedge's slope and the lower limits on segment counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "engine/gfx/MeshBuilder.h"

using namespace engine;

namespace {

// Takes the position of a triangle's first index, not the triangle's number. The result is not
// normalized: its direction follows the winding and its length is twice the area, so a near-zero
// length marks a degenerate triangle.
Vec3 faceNormal(const Mesh& m, size_t t) {
    const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
               c = m.positions[m.indices[t + 2]];
    return glm::cross(b - a, c - a);
}

struct Shape {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> build;
    size_t vertices;
    size_t indices;
    // A point inside a closed (convex) shape; every face must point away from it.
    std::optional<Vec3> interior;
    // The one facing of a flat shape.
    std::optional<Vec3> facing;
};

// Passed to the builders and used in the expected counts, so both follow a change here. With 12
// and 7 the sphere has 8 * 13 = 104 vertices and 6 * 12 * 6 = 432 indices: the two pole rows have
// one triangle per segment, the other five have two.
const int S = 12, R = 7;
const std::vector<Shape> kShapes = {
    {"box",
     [] {
         return MeshBuilder::box({2, 1, 4});
     },
     24,
     36,
     Vec3(0),
     {}},
    {"wedge",
     [] {
         // Two triangular sides and three quads give 2 * 3 + 3 * 4 = 18 vertices and 2 * 3 + 3 * 6
         // = 24 indices. The interior point is the centroid of the side triangle: y averages -0.5,
         // -0.5 and 0.5, z averages -2, 2 and 2.
         return MeshBuilder::wedge({2, 1, 4});
     },
     18,
     24,
     Vec3(0, -1.0f / 6, 2.0f / 3),
     {}},
    {"cylinder", [] { return MeshBuilder::cylinder(0.5f, 2, S); }, 4 * (S + 1), 12 * S, Vec3(0), {}},
    {"cone", [] { return MeshBuilder::cone(0.5f, 2, S); }, 3 * S + 2, 6 * S, Vec3(0, -0.5f, 0), {}},
    {"sphere", [] { return MeshBuilder::sphere(1.5f, S, R); }, (R + 1) * (S + 1), 6 * S*(R - 1), Vec3(0), {}},
    {"disc", [] { return MeshBuilder::disc(1, S); }, S + 1, 3 * S, {}, kVec3Up},
    {"quad",
     [] {
         return MeshBuilder::quad({2, 3});
     },
     4,
     6,
     {},
     -kVec3Forward},
    {"ring", [] { return MeshBuilder::ring(0.5f, 1, S); }, 2 * (S + 1), 6 * S, {}, kVec3Up},
};

}  // namespace

TEST(MeshBuilder, CountsNormalsAndWindingOfEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        auto m = shape.build();
        std::string why;
        // Must stop the test on failure, because the loops below use the indices to reach into the
        // vertex arrays.
        ASSERT_TRUE(m->valid(&why)) << why;
        EXPECT_EQ(m->vertexCount(), shape.vertices);
        EXPECT_EQ(m->indices.size(), shape.indices);
        EXPECT_EQ(m->subMeshCount(), 1);
        for (size_t i = 0; i < m->vertexCount(); ++i) {
            EXPECT_NEAR(glm::length(m->normals[i]), 1.0f, 1e-5f);
            EXPECT_GE(m->uvs[i].x, 0.0f);
            EXPECT_LE(m->uvs[i].x, 1.0f);
            EXPECT_GE(m->uvs[i].y, 0.0f);
            EXPECT_LE(m->uvs[i].y, 1.0f);
        }
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            const Vec3 n = faceNormal(*m, t);
            // Also fatal, since a zero-length normal has no direction to compare or normalize.
            ASSERT_GT(glm::length(n), 1e-6f) << "degenerate triangle " << t / 3;
            const Vec3 centroid = (m->positions[m->indices[t]] + m->positions[m->indices[t + 1]] +
                                   m->positions[m->indices[t + 2]]) /
                                  3.0f;
            // The winding agrees with the vertex normals...
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(glm::dot(n, m->normals[m->indices[t + k]]), 0.0f) << "triangle " << t / 3;
            // ...and faces outward.
            if (shape.interior) {
                // For a convex shape, the vector from an inside point to a face's centroid lies on
                // the outer side of that face, so a negative product means reversed winding.
                EXPECT_GT(glm::dot(n, centroid - *shape.interior), 0.0f) << "triangle " << t / 3;
            }
            if (shape.facing) {
                EXPECT_NEAR(glm::dot(glm::normalize(n), *shape.facing), 1.0f, 1e-5f);
            }
        }
    }
}

TEST(MeshBuilder, BoxFacesSitOnTheirSidesAndSphereNormalsArePositions) {
    const Vec3 size(2, 1, 4);
    auto box = MeshBuilder::box(size);
    EXPECT_EQ(box->bounds().size(), size);
    for (size_t i = 0; i < box->vertexCount(); ++i) {
        const Vec3 n = box->normals[i];
        // An axis normal, and the vertex lies on the face that normal names.
        EXPECT_NEAR(std::abs(n.x) + std::abs(n.y) + std::abs(n.z), 1.0f, 1e-6f);
        // Taking the absolute normal picks the half size along its axis: for the 2 x 1 x 4 box
        // that is 1 on both x sides, 0.5 on y and 2 on z.
        EXPECT_NEAR(glm::dot(box->positions[i], n), glm::dot(size * 0.5f, glm::abs(n)), 1e-6f);
    }
    auto sphere = MeshBuilder::sphere(1.5f, 10, 6);
    for (size_t i = 0; i < sphere->vertexCount(); ++i) {
        EXPECT_NEAR(glm::length(sphere->positions[i]), 1.5f, 1e-5f);
        EXPECT_NEAR(glm::distance(sphere->normals[i], glm::normalize(sphere->positions[i])), 0.0f, 1e-5f);
    }
}

TEST(MeshBuilder, WedgeSlopeRisesTowardTheBackAndSegmentsAreClamped) {
    auto w = MeshBuilder::wedge({1, 2, 4});
    bool slopeSeen = false;
    for (size_t i = 0; i < w->vertexCount(); ++i) {
        const Vec3 n = w->normals[i];
        // Only the slope may have an upward normal; any other face that had one would fail the
        // ratio below.
        if (n.y > 0) {
            slopeSeen = true;
            EXPECT_LT(n.z, 0.0f);  // faces the way a runner comes from
            // The normal is perpendicular to a slope rising 2 over a depth of 4, so z to y is
            // -2/4.
            EXPECT_NEAR(n.z / n.y, -2.0f / 4.0f, 1e-5f);
        }
    }
    // Without this, a wedge lacking a slope would pass, as the checks inside the loop would never
    // run.
    EXPECT_TRUE(slopeSeen);
    // Zero segments are raised to 3, giving 4 * (3 + 1) = 16 vertices. The sphere below ends up
    // with 3 segments and 2 rings, (2 + 1) * (3 + 1) = 12.
    EXPECT_EQ(MeshBuilder::cylinder(1, 1, 0)->vertexCount(), 4u * 4u);
    EXPECT_EQ(MeshBuilder::sphere(1, 1, 1)->vertexCount(), 3u * 4u);
}
