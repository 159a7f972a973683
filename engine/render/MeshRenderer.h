#pragma once
// Draws a mesh with one material per sub-mesh (slot i draws sub-mesh i).
//
// - sharedMaterial(slot) is the material in the slot, as set by setSharedMaterials or a template:
//   usually shared with other renderers, so changing it changes them all.
// - material(slot) gives this renderer's own copy: the first call replaces the slot's material
//   with an instance of it, later calls return that instance (and so does sharedMaterial). The
//   material it was copied from is untouched. setSharedMaterials drops the instances.
// - castShadows is kept for the renderer; nothing draws shadows.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Bounds.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer();
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials = {});
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    bool castShadows = true;
    bool receiveShadows = true;

    int materialCount() const { return static_cast<int>(slots_.size()); }
    // Empty for a slot out of range or without a material.
    std::shared_ptr<Material> sharedMaterial(int slot = 0) const;
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Grows the slot list when needed.
    void setSharedMaterial(int slot, std::shared_ptr<Material> material);
    // This renderer's instance of the slot's material (see the header comment). Empty, with one
    // log line, for a slot out of range or without a material.
    std::shared_ptr<Material> material(int slot = 0);
    // Instances of every slot.
    std::vector<std::shared_ptr<Material>> materials();

    // The mesh's bounds in world space (empty without a mesh).
    Bounds worldBounds() const;

private:
    struct Slot {
        std::shared_ptr<Material> material;
        bool own = false;
    };
    std::vector<Slot> slots_;
};

}  // namespace engine
