#pragma once
// Draws engine/fx state with the scene: the particles of every active particle system as
// camera-facing quads, and every trail as a ribbon facing the camera, each system or trail on a
// layer its camera draws. All of a frame's particles and trails go into one vertex buffer and draw
// in runs of equal material: alpha-blended, depth-tested against the scene, not writing depth.
// A material without a texture gives particles a soft round dot and trails a plain band.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/window/gl/Gl.h"
#include "engine/window/gl/GlProgram.h"
#include "engine/window/gl/GlVertexArray.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace engine::window {

class FxRenderer {
public:
    FxRenderer();
    ~FxRenderer();
    bool init(std::string& error);
    void shutdown();
    // Returns the draw calls made.
    int draw(const Camera& camera, const Mat4& viewProj);

private:
    struct Vertex {
        float position[3];
        float uv[2];
        uint32_t color;
    };
    struct Run {
        const Material* material;
        bool round;
        uint32_t firstIndex, indexCount;
    };
    void quad(const Vec3 corners[4], uint32_t color);

    GlProgram program_;
    GlVertexArray buffers_;
    std::vector<Vertex> vtx_;
    std::vector<uint32_t> idx_;
    std::vector<Run> runs_;
};

}  // namespace engine::window
