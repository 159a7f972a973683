#pragma once
// The GPU side of the shared graphics resources, kept in each resource's GpuSlot and uploaded
// again when its version moves on. Objects made under an earlier GL context (a window closed and
// opened again) are remade rather than used. Needs the window's context to be current.
#include <cstdint>

#include "engine/window/gl/Gl.h"
#include "engine/window/gl/GlVertexArray.h"

namespace engine {
class Mesh;
class RenderTexture;
class Texture;
}  // namespace engine

namespace engine::window {

// Each frees its GL names when it dies, if the context that made them is still the current one
// (after that they went with the context).
struct GlObject {
    uint64_t context = 0;
    GlObject();
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    bool live() const;
};

struct GlMesh : GlObject {
    GlVertexArray buffers;
    bool valid = false;  // Mesh::valid() at the last upload; an invalid mesh is not drawn
    ~GlMesh();
};

struct GlTexture : GlObject {
    GLuint name = 0;
    ~GlTexture();
};

struct GlTarget : GlObject {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    ~GlTarget();
};

class GlResources {
public:
    // A new context: everything made before belongs to the old one.
    static void beginContext();
    static void endContext();

    // The GL texture of a texture (a render texture's colour target); 0 for none.
    static GLuint texture(const Texture* texture);
    // 1x1 white, for untextured materials.
    static GLuint whiteTexture();
    static const GlMesh* mesh(const Mesh& mesh);
    // The framebuffer of a render texture, created on first use; nullptr when it cannot be made.
    static const GlTarget* target(const RenderTexture& texture);

    // Vertex attribute locations every mesh VAO uses; per-instance attributes (divisor 1, their
    // buffer bound by the drawer) follow: the model matrix in four columns, then the normal
    // matrix in three.
    static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kModel = 4, kNormalMatrix = 8;
};

}  // namespace engine::window
