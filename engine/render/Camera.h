#pragma once
// A camera: perspective projection, what it clears to, which layers it draws and where.
//
// - The main camera (Camera::main) is the first enabled camera, active in the hierarchy, tagged
//   "MainCamera" and without a target texture. Cameras with a target draw before it.
// - A camera draws the layers of cullingMask; a camera without a target never draws the "Preview"
//   layer, which only preview cameras (with a target) show.
// - Left-handed like the world: the view looks along the camera's +z; projectionMatrix maps to GL
//   clip space.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

    Camera();
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ClearFlags clearFlags = ClearFlags::Skybox;  // the sky material, or clearColor without one
    Vec4 clearColor{0.19f, 0.30f, 0.47f, 0.0f};
    uint32_t cullingMask = Layers::Everything;
    std::shared_ptr<RenderTexture> targetTexture;
    // Among cameras with a target: lower draws first (ties in creation order).
    float depth = 0.0f;

    static Ref<Camera> main();
    bool isMain() const;

    // cullingMask with the rule above applied.
    uint32_t effectiveCullingMask() const;
    bool drawsLayer(int layer) const { return (effectiveCullingMask() & Layers::bit(layer)) != 0; }

    // Target size, or the screen's.
    IVec2 pixelSize() const;
    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    // Pixels from the bottom-left corner, z = distance in front of the camera (negative behind).
    Vec3 worldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
