#pragma once
// A vertex array over one vertex buffer and one index buffer, made and described in one call;
// what the scene's meshes, the world-space canvases and the effects all draw from.
#include <cstddef>
#include <initializer_list>

#include "engine/window/gl/Gl.h"

namespace engine::window {

struct VertexAttrib {
    GLuint location;
    GLint size;
    GLenum type;
    bool normalized;  // integer components to 0..1
    size_t offset;
};

struct GlVertexArray {
    GLuint vao = 0, vertices = 0, indices = 0;

    // Needs a current context; leaves the array unbound.
    void create(GLsizei stride, std::initializer_list<VertexAttrib> attribs);
    void destroy();
    // Replaces the buffers' contents (the array bound afterwards).
    void upload(const void* vertexData, size_t vertexBytes, const void* indexData, size_t indexBytes,
                GLenum usage) const;
};

}  // namespace engine::window
