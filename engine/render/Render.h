#pragma once
// Scene-wide drawing state and what the renderer walks each frame.
//
// - The sky: a SkyGradient material drawn behind cameras that clear to Skybox (none: their
//   clear colour).
// - Lighting is one directional light and an ambient colour.
// - cameras() gives the order of drawing: cameras with a target texture (by depth, ties in
//   creation order), then the main camera. visibleRenderers(camera) gives the enabled renderers
//   active in the hierarchy, with a mesh, on a layer the camera draws, in creation order.
// Everything returns to its defaults when an App run ends.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Material.h"

namespace engine {

class Camera;
class MeshRenderer;

struct DirectionalLight {
    // The way the light travels (world space, normalised when used).
    Vec3 direction = glm::normalize(Vec3(-0.3f, -1.0f, 0.5f));
    Vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
};

class Render {
public:
    static void setSky(std::shared_ptr<Material> sky);
    static const std::shared_ptr<Material>& sky();

    static DirectionalLight& light();
    static Vec4 ambient();
    static void setAmbient(Vec4 color);

    static std::vector<Ref<Camera>> cameras();
    static std::vector<Ref<MeshRenderer>> visibleRenderers(const Camera& camera);

    // Back to the defaults (no sky, the default light and ambient).
    static void reset();
};

}  // namespace engine
