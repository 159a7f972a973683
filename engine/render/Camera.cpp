/*
 * Picks the main camera and turns a camera's pose and lens settings into matrices and screen
 * positions. Cameras enter the render registry on construction and leave it on destruction, and
 * the search for the main one walks that list. Nothing is cached: pixel size feeds the aspect
 * ratio, which feeds the projection, so a change of target or screen size shows at the next call.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Camera::Camera() {
    RenderRegistry::get().cameras.add(this);
}

Camera::~Camera() {
    if (ComponentList<Camera>::alive()) RenderRegistry::get().cameras.remove(this);
}

Ref<Camera> Camera::main() {
    Ref<Camera> found;
    RenderRegistry::get().cameras.forEachLive([&](Camera& c) {
        // The walk goes on after a match, so the test on found keeps a later camera from replacing
        // the first. Without a match the returned Ref is empty.
        if (!found && c.isMain()) found = Ref<Camera>(&c);
    });
    return found;
}

bool Camera::isMain() const {
    return isActiveAndEnabled() && !targetTexture && gameObject().compareTag("MainCamera");
}

uint32_t Camera::effectiveCullingMask() const {
    return targetTexture ? cullingMask : cullingMask & ~Layers::bit(Layers::Preview);
}

IVec2 Camera::pixelSize() const {
    return targetTexture ? IVec2(targetTexture->width(), targetTexture->height()) : Screen::size();
}

float Camera::aspect() const {
    const IVec2 s = pixelSize();
    // A height of 0 would divide by zero, so the ratio falls back to 1.
    return s.y > 0 ? static_cast<float>(s.x) / static_cast<float>(s.y) : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    // The camera's pose without its scale: scaling a camera object never distorts the view.
    const Transform& t = transform();
    const Mat4 pose = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * view;
    const IVec2 size = pixelSize();
    // A point in the camera's own plane has no projection; x and y are then 0 and only z has
    // meaning.
    if (clip.w == 0.0f) return {0.0f, 0.0f, view.z};
    // Behind the camera w is negative and the division mirrors x and y, so callers must check the
    // sign of z before using them.
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(size.x),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(size.y), view.z};
}

}  // namespace engine
