/*
 * Wraps a vertex array with one interleaved vertex buffer and one index buffer. create() fixes the
 * layout once, and upload() then replaces the contents without touching it.
 */
#include "engine/window/gl/GlVertexArray.h"

namespace engine::window {

void GlVertexArray::create(GLsizei stride, std::initializer_list<VertexAttrib> attribs) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    // The vertex array records this binding, so upload() reaches the index buffer just by binding
    // vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    for (const VertexAttrib& a : attribs) {
        glEnableVertexAttribArray(a.location);
        // Also captures the buffer now bound to GL_ARRAY_BUFFER, so vertices must be bound first.
        glVertexAttribPointer(a.location, a.size, a.type, a.normalized ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<void*>(a.offset));
    }
    glBindVertexArray(0);
}

void GlVertexArray::destroy() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vertices) glDeleteBuffers(1, &vertices);
    if (indices) glDeleteBuffers(1, &indices);
    // Zeroed so that a second destroy() deletes nothing.
    vao = vertices = indices = 0;
}

// Leaves vao bound: the caller unbinds it, or a later index-buffer binding would change this
// array.
void GlVertexArray::upload(const void* vertexData, size_t vertexBytes, const void* indexData,
                           size_t indexBytes, GLenum usage) const {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertexData, usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indexData, usage);
}

}  // namespace engine::window
