/*
 * Keeps a mesh with its ordered material slots and enters each renderer in the shared list that
 * Render::visibleRenderers walks. The other constructors delegate down to the default one, so an
 * object registers once. Setters store a material as shared; material() swaps in an instance on
 * first request and marks the slot own, so later reads return that instance.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

MeshRenderer::MeshRenderer() {
    RenderRegistry::get().renderers.add(this);
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::vector<std::shared_ptr<Material>> materials)
    : MeshRenderer() {
    // A delegating constructor can't initialise members in its list, so they are assigned here,
    // after registration.
    mesh = std::move(m);
    setSharedMaterials(std::move(materials));
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material)
    : MeshRenderer(std::move(m), std::vector<std::shared_ptr<Material>>{std::move(material)}) {}

MeshRenderer::~MeshRenderer() {
    // The registry is a function-local static, which a renderer may outlive at process exit, hence
    // the check before touching the list.
    if (ComponentList<MeshRenderer>::alive()) RenderRegistry::get().renderers.remove(this);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial(int slot) const {
    if (slot < 0 || slot >= materialCount()) return nullptr;
    return slots_[static_cast<size_t>(slot)].material;
}

std::vector<std::shared_ptr<Material>> MeshRenderer::sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(slots_.size());
    for (const Slot& s : slots_) out.push_back(s.material);
    return out;
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    slots_.clear();
    for (auto& m : materials) slots_.push_back(Slot{std::move(m), false});
}

void MeshRenderer::setSharedMaterial(int slot, std::shared_ptr<Material> material) {
    if (slot < 0) return;
    // Setting slot 3 on a one-slot list resizes it to 4, leaving slots 1 and 2 without a material.
    if (slot >= materialCount()) slots_.resize(static_cast<size_t>(slot) + 1);
    // Replacing the whole slot also clears own, so the next material() call instances the new
    // material.
    slots_[static_cast<size_t>(slot)] = Slot{std::move(material), false};
}

std::shared_ptr<Material> MeshRenderer::material(int slot) {
    if (slot < 0 || slot >= materialCount() || !slots_[static_cast<size_t>(slot)].material) {
        log::warn("MeshRenderer::material: no material in slot " + text::toString(int64_t{slot}) + " of \"" +
                  gameObject().name() + "\"");
        return nullptr;
    }
    Slot& s = slots_[static_cast<size_t>(slot)];
    if (!s.own) {
        s.material = s.material->instance();
        s.own = true;
    }
    return s.material;
}

std::vector<std::shared_ptr<Material>> MeshRenderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    // Testing the slot first gives null for an empty one without material()'s warning, and keeps
    // indices aligned with the slots.
    for (int i = 0; i < materialCount(); ++i)
        out.push_back(slots_[static_cast<size_t>(i)].material ? material(i) : nullptr);
    return out;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {};
    return mesh->bounds().transformed(transform().localToWorld());
}

}  // namespace engine
