/*
 * Implements the CPU mesh operations: slicing the index list by sub-mesh, checking consistency,
 * refreshing bounds and version, and merging several placed meshes into one. Sub-meshes are only
 * ranges into one shared index list, and an empty sub-mesh list stands for the whole of it.
 * addSubMesh leaves bounds and version as they were, so a caller follows it with markChanged;
 * combine does that itself before returning. combine reads its sources through subMeshIndices, so
 * implicit and explicit sub-meshes take the same path.
 */
#include "engine/gfx/Mesh.h"

#include <algorithm>
#include <map>

namespace engine {

Bounds Bounds::transformed(const Mat4& m) const {
    Bounds out;
    if (empty()) return out;
    // Bits 0, 1 and 2 of i choose max over min for x, y and z, so i = 5 gives (max.x, min.y,
    // max.z). All eight corners are needed because a rotation can make any of them the new
    // extreme.
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        out.encapsulate(Vec3(m * Vec4(corner, 1.0f)));
    }
    return out;
}

std::span<const uint32_t> Mesh::subMeshIndices(int i) const {
    if (subMeshes.empty()) return i == 0 ? std::span<const uint32_t>(indices) : std::span<const uint32_t>();
    if (i < 0 || i >= static_cast<int>(subMeshes.size())) return {};
    const SubMesh& s = subMeshes[static_cast<size_t>(i)];
    // The sum is widened before adding, so on 64-bit builds a huge start plus count cannot wrap
    // round and pass. The span returned below views `indices` and dies when that vector
    // reallocates.
    if (static_cast<size_t>(s.indexStart) + s.indexCount > indices.size()) return {};
    return std::span<const uint32_t>(indices).subspan(s.indexStart, s.indexCount);
}

int Mesh::addSubMesh(std::span<const uint32_t> triangles) {
    // The implicit whole-mesh sub-mesh becomes explicit first, so earlier indices keep slot 0.
    if (subMeshes.empty() && !indices.empty())
        subMeshes.push_back(SubMesh{0, static_cast<uint32_t>(indices.size())});
    // The start is read before the insert below. With 36 indices and no sub-meshes, adding 6
    // yields ranges {0, 36} and {36, 6} and returns 1; on an empty mesh it returns 0. `triangles`
    // must not view this mesh's own indices, which the insert may move.
    SubMesh s{static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(triangles.size())};
    indices.insert(indices.end(), triangles.begin(), triangles.end());
    subMeshes.push_back(s);
    return static_cast<int>(subMeshes.size()) - 1;
}

void Mesh::markChanged() {
    // Starting from a fresh box lets the bounds shrink when points were removed or moved inward.
    bounds_ = Bounds{};
    for (const Vec3& p : positions) bounds_.encapsulate(p);
    ++version_;
}

bool Mesh::valid(std::string* why) const {
    auto fail = [&](const char* m) {
        if (why) *why = m;
        return false;
    };
    // Checks run in order and the first failure is the one reported. A mesh with no vertices and
    // no indices passes.
    const size_t n = positions.size();
    if (normals.size() != n) return fail("normals and positions differ in count");
    if (uvs.size() != n) return fail("uvs and positions differ in count");
    if (!colors.empty() && colors.size() != n) return fail("colours and positions differ in count");
    if (indices.size() % 3 != 0) return fail("indices do not form triangles");
    if (std::any_of(indices.begin(), indices.end(), [n](uint32_t i) { return i >= n; }))
        return fail("an index is out of range");
    for (const SubMesh& s : subMeshes)
        if (static_cast<size_t>(s.indexStart) + s.indexCount > indices.size() || s.indexCount % 3 != 0)
            return fail("a sub-mesh lies outside the indices");
    return true;
}

std::shared_ptr<Mesh> Mesh::combine(std::span<const MeshPart> parts) {
    auto out = std::make_shared<Mesh>();
    const bool anyColors = std::any_of(parts.begin(), parts.end(),
                                       [](const MeshPart& p) { return p.mesh && !p.mesh->colors.empty(); });
    // Triangles are gathered per slot first because parts sharing a slot may be far apart in the
    // list, while a sub-mesh must be one contiguous range.
    std::map<int, std::vector<uint32_t>> slots;  // result slot -> its triangles, in part order
    for (const MeshPart& part : parts) {
        if (!part.mesh || part.mesh->positions.empty()) continue;
        const Mesh& m = *part.mesh;
        const uint32_t base = static_cast<uint32_t>(out->positions.size());
        const glm::mat3 linear(part.transform);
        // The inverse transpose keeps normals perpendicular to their surface under non-uniform
        // scale, where the plain matrix would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        const bool mirrored = glm::determinant(linear) < 0.0f;
        for (size_t i = 0; i < m.positions.size(); ++i) {
            out->positions.push_back(Vec3(part.transform * Vec4(m.positions[i], 1.0f)));
            Vec3 n = i < m.normals.size() ? normalMatrix * m.normals[i] : Vec3(0.0f);
            const float len = glm::length(n);
            out->normals.push_back(len > 0.0f ? n / len : Vec3(0.0f));
            out->uvs.push_back(i < m.uvs.size() ? m.uvs[i] : Vec2(0.0f));
            if (anyColors) out->colors.push_back(i < m.colors.size() ? m.colors[i] : Vec4(1.0f));
        }
        for (int s = 0; s < m.subMeshCount(); ++s) {
            // A negative firstSlot counts as 0.
            std::vector<uint32_t>& dst = slots[std::max(part.firstSlot, 0) + s];
            std::span<const uint32_t> src = m.subMeshIndices(s);
            for (size_t t = 0; t + 2 < src.size(); t += 3) {
                dst.push_back(base + src[t]);
                // Swapping the last two corners reverses the winding: with base 10, a mirrored (0,
                // 1, 2) becomes 10, 12, 11.
                dst.push_back(base + (mirrored ? src[t + 2] : src[t + 1]));
                dst.push_back(base + (mirrored ? src[t + 1] : src[t + 2]));
            }
        }
    }
    // Slots with no part keep an empty sub-mesh, so slot numbers stay those the parts asked for.
    const int slotCount = slots.empty() ? 0 : slots.rbegin()->first + 1;
    // If only slots 0 and 2 were used, slotCount is 3 and slot 1 gets a range of zero indices.
    for (int s = 0; s < slotCount; ++s) {
        auto it = slots.find(s);
        SubMesh sub{static_cast<uint32_t>(out->indices.size()), 0};
        if (it != slots.end()) {
            out->indices.insert(out->indices.end(), it->second.begin(), it->second.end());
            sub.indexCount = static_cast<uint32_t>(it->second.size());
        }
        out->subMeshes.push_back(sub);
    }
    // A lone slot 0 covers the whole index list, which is what an empty sub-mesh list already
    // means.
    if (slotCount == 1) out->subMeshes.clear();
    out->markChanged();
    return out;
}

}  // namespace engine
