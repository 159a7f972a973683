#pragma once
// A linked GLSL program. build() compiles and links; a failure gives no program and one sentence
// naming the program and the compiler's first complaint, never a crash.
#include <string>
#include <string_view>

#include "engine/window/gl/Gl.h"

namespace engine::window {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    GlProgram& operator=(GlProgram&& o) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Needs a current GL context.
    bool build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void release();

private:
    GLuint id_ = 0;
};

}  // namespace engine::window
