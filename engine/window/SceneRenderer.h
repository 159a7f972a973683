#pragma once
// Draws the 3D state of engine/render: each camera in Render::cameras() order (render-texture
// cameras first, the main camera last) clears as its flags say (its colour, depth only or
// nothing; the sky gradient fills what the opaque surfaces leave), then draws what it sees: opaque
// surfaces sorted by material and mesh, each run of equal (mesh, sub-mesh, material) as one
// instanced draw call; transparent surfaces
// after them, far to near; then particles and trails (FxRenderer); then the world-space canvases
// on layers it draws, depth-tested against the scene but not writing depth.
//
// Lit and Transparent surfaces take Render::light() (one directional light) and Render::ambient();
// all show colour x texture x vertex colour. Front faces wind clockwise (Mesh.h).
#include <memory>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/core/Math.h"
#include "engine/window/FxRenderer.h"
#include "engine/window/gl/Gl.h"
#include "engine/window/gl/GlProgram.h"
#include "engine/window/gl/GlVertexArray.h"

namespace engine {
class Camera;
struct UiCanvasDraw;
}  // namespace engine

namespace engine::window {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();

    bool init(std::string& error);
    void shutdown();

    // The whole scene for this frame into the default framebuffer of `drawable` pixels (and the
    // render textures of the cameras that have one).
    void draw(IVec2 drawable, const std::vector<UiCanvasDraw>& canvases);

    // What the last frame drew, over all cameras (for the benchmark and tests).
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        int culled = 0;
    };
    const Stats& stats() const { return stats_; }
    static const Stats& lastFrame();

    // Bits of a mesh program variant.
    static constexpr int kLitVariant = 1, kTexturedVariant = 2, kMeshVariants = 4;

private:
    struct Item;
    struct WorldCanvas;
    void drawCamera(const Camera& camera, IVec2 drawable);
    void drawSky(const Camera& camera, const Mat4& viewProj);
    void collectSurfaces(const Camera& camera, const Mat4& viewProj);
    // The opaque runs, or the transparent ones, of what collectSurfaces found.
    void drawSurfaces(const Mat4& viewProj, bool transparent);
    void drawWorldCanvases(const Camera& camera, const Mat4& viewProj);
    void paintWorldCanvases(const std::vector<UiCanvasDraw>& canvases);

    GlProgram mesh_[kMeshVariants], sky_, worldUi_;
    FxRenderer fx_;
    GLuint emptyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    GlVertexArray ui_;
    std::vector<Item> items_;
    std::vector<float> instanceData_, ordered_;
    std::vector<WorldCanvas> worldCanvases_;
    Stats stats_;
};

}  // namespace engine::window
