#pragma once
// Triangle geometry: positions, normals and uvs (one per vertex), optional colours (none, or one
// per vertex), 32-bit indices in triangles, and sub-meshes. Sub-mesh i is drawn with material
// slot i of its renderer.
//
// - Winding: for a triangle (a, b, c), cross(b - a, c - a) points out of the front face (clockwise
//   seen from the front in the left-handed world).
// - The arrays are plain data. After editing them call markChanged(): it recomputes the bounds and
//   bumps version(), which the renderer compares with its GpuSlot to re-upload.
// - A mesh without sub-meshes draws all its indices with slot 0.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gfx/Bounds.h"
#include "engine/gfx/GpuSlot.h"

namespace engine {

struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

class Mesh;

// One part of Mesh::combine: a mesh placed by a matrix. Its sub-mesh j goes to the result's
// sub-mesh firstSlot + j; parts landing on the same slot share it.
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    Mat4 transform{1.0f};
    int firstSlot = 0;
};

class Mesh {
public:
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Vec4> colors;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;

    size_t vertexCount() const { return positions.size(); }
    // At least 1 (the implicit whole-mesh sub-mesh).
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    // The indices of sub-mesh i; empty when i is out of range.
    std::span<const uint32_t> subMeshIndices(int i) const;
    // Adds the indices as a new sub-mesh and returns its slot.
    int addSubMesh(std::span<const uint32_t> triangles);

    const Bounds& bounds() const { return bounds_; }
    uint64_t version() const { return version_; }
    void markChanged();

    // Sizes agree, indices come in triangles and stay in range, sub-meshes lie inside the
    // index list. On failure `why` (when given) says what is wrong.
    bool valid(std::string* why = nullptr) const;

    // The parts merged into one mesh: positions by each matrix, normals by its inverse transpose
    // (renormalised), indices offset by the vertices before them. A mirroring matrix (negative
    // determinant) flips its triangles so their fronts stay outside. Colours are kept when any
    // part has them (white for the others); a part without uvs or normals gets zeros. Empty
    // parts are skipped.
    static std::shared_ptr<Mesh> combine(std::span<const MeshPart> parts);

    mutable GpuSlot gpu;

private:
    Bounds bounds_;
    uint64_t version_ = 1;
};

}  // namespace engine
