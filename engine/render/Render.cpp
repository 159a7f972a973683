/*
 * Holds the sky, light and ambient colour in one lazily built static, and answers which cameras
 * and mesh renderers to draw. Both queries walk the registry's lists afresh on each call and
 * return new vectors of Refs, so nothing is cached between calls.
 */
#include "engine/render/Render.h"

#include <algorithm>

#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {

struct State {
    std::shared_ptr<Material> sky;
    DirectionalLight light;
    Vec4 ambient{0.45f, 0.48f, 0.55f, 1.0f};
};

State& state() {
    static State s;
    // A static initialiser runs once, so the reset hook is added on first access, not on each
    // call.
    static const bool hooked = [] {
        addResetHook([] { Render::reset(); });
        return true;
    }();
    (void)hooked;
    return s;
}

}  // namespace

RenderRegistry& RenderRegistry::get() {
    static RenderRegistry r;
    return r;
}

void Render::setSky(std::shared_ptr<Material> sky) {
    state().sky = std::move(sky);
}
const std::shared_ptr<Material>& Render::sky() {
    return state().sky;
}
DirectionalLight& Render::light() {
    return state().light;
}
Vec4 Render::ambient() {
    return state().ambient;
}
void Render::setAmbient(Vec4 color) {
    state().ambient = color;
}

void Render::reset() {
    // Assigns in place, so references obtained from light() stay valid and see the defaults.
    state() = State{};
}

std::vector<Ref<Camera>> Render::cameras() {
    std::vector<Ref<Camera>> targets;
    RenderRegistry::get().cameras.forEachLive([&](Camera& c) {
        if (c.targetTexture) targets.emplace_back(&c);
    });
    // A stable sort keeps list order for ties: depths 2, 1, 1 come out as second, third, first.
    std::stable_sort(targets.begin(), targets.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });
    // Appended after sorting, so the main camera comes last whatever its depth.
    if (Ref<Camera> m = Camera::main()) targets.push_back(m);
    return targets;
}

std::vector<Ref<MeshRenderer>> Render::visibleRenderers(const Camera& camera) {
    std::vector<Ref<MeshRenderer>> out;
    const uint32_t mask = camera.effectiveCullingMask();
    RenderRegistry::get().renderers.forEachLive([&](MeshRenderer& r) {
        if (r.mesh && (mask & Layers::bit(r.gameObject().layer()))) out.emplace_back(&r);
    });
    return out;
}

}  // namespace engine
