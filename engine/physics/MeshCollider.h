#pragma once
// MeshCollider: a static source for the navigation mesh, the triangles of `mesh` under the
// object's transform. It takes part in no trigger events and blocks no controller; its world
// shape is the box around the mesh. navSource is on from the start, as that is its only use.
#include <memory>

#include "engine/gfx/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    explicit MeshCollider(std::shared_ptr<const Mesh> mesh = {}) : mesh(std::move(mesh)) { navSource = true; }

    std::shared_ptr<const Mesh> mesh;

    bool hasVolume() const override { return false; }
    physics::WorldShape shapeFor(const physics::Affine& m) const override;
};

}  // namespace engine
