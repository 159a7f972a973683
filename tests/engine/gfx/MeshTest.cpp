/*
 * Checks how meshes are merged, validated and copied. The combine tests place boxes and a quad
 * under awkward transforms, then inspect the merged arrays for fitting normals, shifted indices,
 * slot order and colours. The remaining tests work on a small hand-made mesh: adding a sub-mesh,
 * spoiling one property at a time to see it refused, and making sure a copy starts without the GPU
 * state of its source.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>
#include <string>

#include "engine/gfx/MeshBuilder.h"

using namespace engine;

namespace {

// Every triangle's winding and vertex normals agree with the surface it spans: the normals are
// unit length and perpendicular to both edges of a flat face.
void expectNormalsFitSurface(const Mesh& m) {
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const Vec3 e1 = m.positions[b] - m.positions[a], e2 = m.positions[c] - m.positions[a];
        const Vec3 face = glm::normalize(glm::cross(e1, e2));
        for (uint32_t v : {a, b, c}) {
            const Vec3 n = m.normals[v];
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
            // The edges are normalized so that the tolerance means the same angle whatever the
            // size or stretch of the part.
            EXPECT_NEAR(glm::dot(n, glm::normalize(e1)), 0.0f, 1e-5f);
            EXPECT_NEAR(glm::dot(n, glm::normalize(e2)), 0.0f, 1e-5f);
            // Being perpendicular to both edges would also hold for a normal pointing inward; a
            // product of +1 ties it to the side the winding shows.
            EXPECT_NEAR(glm::dot(n, face), 1.0f, 1e-5f);
        }
    }
}

}  // namespace

TEST(MeshCombine, RotatedAndNonUniformlyScaledPartKeepsNormalsOnItsSurface) {
    auto box = MeshBuilder::box();
    // Rotated first, then stretched along y: a plain matrix-times-normal would tilt the normals.
    const Mat4 m = glm::translate(Mat4(1.0f), Vec3(5, 0, 0)) * glm::scale(Mat4(1.0f), Vec3(1, 3, 0.5f)) *
                   glm::rotate(Mat4(1.0f), glm::radians(30.0f), Vec3(0, 0, 1));
    // The plain box comes first, so its 24 vertices and 36 indices fill the start of the output
    // and the transformed copy follows.
    const MeshPart parts[] = {{box, Mat4(1.0f)}, {box, m}};
    auto out = Mesh::combine(parts);
    ASSERT_TRUE(out->valid());
    EXPECT_EQ(out->vertexCount(), 48u);
    EXPECT_EQ(out->indices.size(), 72u);
    EXPECT_EQ(out->subMeshCount(), 1);
    expectNormalsFitSurface(*out);
    // The second part's indices are offset past the first part's vertices.
    for (size_t i = 36; i < 72; ++i) EXPECT_EQ(out->indices[i], box->indices[i - 36] + 24);
    // Half the width of a unit square turned by 30 degrees, about 0.683. The box therefore ends at
    // x = 5.683, and its height is stretched by 3 to about 2.049.
    const float reach = 0.5f * (std::cos(glm::radians(30.0f)) + std::sin(glm::radians(30.0f)));
    EXPECT_NEAR(out->bounds().max.x, 5.0f + reach, 1e-5f);
    EXPECT_NEAR(out->bounds().max.y, 3.0f * reach, 1e-5f);
    // The lower x limit comes from the first, unmoved box.
    EXPECT_FLOAT_EQ(out->bounds().min.x, -0.5f);
}

TEST(MeshCombine, MirroredPartKeepsItsFrontsOutsideAndSlotsFollowFirstSlot) {
    auto box = MeshBuilder::box();
    auto quad = MeshBuilder::quad();
    // Only the quad has colours, so combining must fill in values for the box to keep one colour
    // per vertex.
    quad->colors.assign(4, Vec4(1, 0, 0, 1));
    const MeshPart parts[] = {
        {box, glm::scale(Mat4(1.0f), Vec3(-2, 1, 1)), 0},  // mirrored
        {quad, glm::translate(Mat4(1.0f), Vec3(0, 3, 0)), 2},
        {nullptr, Mat4(1.0f), 1},  // skipped
    };
    auto out = Mesh::combine(parts);
    ASSERT_TRUE(out->valid());
    // A negative x scale reverses the winding of the box's triangles; the check passes only if
    // combine turns them back and keeps the normals in step.
    expectNormalsFitSurface(*out);
    // The first 36 indices are the box's. It is centred on the origin, so a face's centroid
    // doubles as its outward direction.
    for (size_t t = 0; t < 36; t += 3) {
        const Vec3 centroid = (out->positions[out->indices[t]] + out->positions[out->indices[t + 1]] +
                               out->positions[out->indices[t + 2]]) /
                              3.0f;
        EXPECT_GT(glm::dot(out->normals[out->indices[t]], centroid), 0.0f);
    }
    // Slot 1 had no part: it stays, empty, so slot 2 keeps its number.
    ASSERT_EQ(out->subMeshCount(), 3);
    EXPECT_EQ(out->subMeshIndices(0).size(), 36u);
    EXPECT_TRUE(out->subMeshIndices(1).empty());
    EXPECT_EQ(out->subMeshIndices(2).size(), 6u);
    // The box's 24 vertices come before the quad's, and the skipped null part adds none.
    EXPECT_EQ(out->subMeshIndices(2)[0], 24u);
    // Colours: kept from the quad, white for the box.
    ASSERT_EQ(out->colors.size(), 28u);
    EXPECT_EQ(out->colors[0], Vec4(1));
    EXPECT_EQ(out->colors[24], Vec4(1, 0, 0, 1));
}

TEST(Mesh, SubMeshesValidityAndVersions) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    m.normals.assign(4, -kVec3Forward);
    m.uvs.assign(4, Vec2(0));
    m.indices = {0, 2, 1};
    const uint64_t v0 = m.version();
    EXPECT_EQ(m.addSubMesh(std::vector<uint32_t>{1, 2, 3}), 1);
    EXPECT_EQ(m.subMeshIndices(0).size(), 3u);  // the earlier indices became slot 0
    EXPECT_EQ(m.subMeshIndices(1)[0], 1u);
    // Asking for a slot past the last one gives an empty list, not an error.
    EXPECT_TRUE(m.subMeshIndices(2).empty());
    m.markChanged();
    EXPECT_GT(m.version(), v0);
    EXPECT_EQ(m.bounds().max, Vec3(1, 1, 0));
    EXPECT_TRUE(m.valid());

    std::string why;
    struct Case {
        const char* name;
        std::function<void(Mesh&)> spoil;
    };
    // Each case breaks one rule. The mesh has 4 vertices, so 4 is the first index out of range. It
    // has 6 indices, and its second sub-mesh starts at 3, so a count of 6 would run to 9.
    const Case cases[] = {
        {"short normals", [](Mesh& x) { x.normals.pop_back(); }},
        {"short uvs", [](Mesh& x) { x.uvs.pop_back(); }},
        {"partial colours", [](Mesh& x) { x.colors.assign(2, Vec4(1)); }},
        {"index out of range", [](Mesh& x) { x.indices[0] = 4; }},
        {"not triangles", [](Mesh& x) { x.indices.push_back(0); }},
        {"sub-mesh past the end", [](Mesh& x) { x.subMeshes[1].indexCount = 6; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so the damage does not add up and each refusal has a single
        // cause.
        Mesh copy = m;
        c.spoil(copy);
        EXPECT_FALSE(copy.valid(&why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(Mesh, CopyNeverSharesTheGpuObject) {
    Mesh m = *MeshBuilder::quad();
    m.gpu.object = std::make_shared<int>(7);
    m.gpu.uploadedVersion = m.version();
    Mesh copy = m;
    EXPECT_EQ(copy.gpu.object, nullptr);
    // An upload version carried over from the source would make the copy look uploaded although it
    // has no GPU object.
    EXPECT_EQ(copy.gpu.uploadedVersion, 0u);
    EXPECT_NE(m.gpu.object, nullptr);
}
