/*
 * Compiles and links GLSL programs and owns the resulting GL name. build() puts each stage through
 * compile(), links them, and stores the name only on success; infoLog() and firstLine() cut the
 * driver's log down to the one line that goes into the error. Building a program, and releasing
 * one that is held, need the GL context to be current.
 */
#include "engine/window/gl/GlProgram.h"

#include <vector>

namespace engine::window {
namespace {

// Trailing newlines go first, then everything after the first line: "0:3: bad type\n1 error\n"
// gives "0:3: bad type".
std::string firstLine(std::string log) {
    while (!log.empty() && (log.back() == '\n' || log.back() == '\r' || log.back() == ' ')) log.pop_back();
    if (const size_t nl = log.find('\n'); nl != std::string::npos) log.resize(nl);
    return log.empty() ? "no details" : log;
}

std::string infoLog(GLuint object, bool program) {
    GLint len = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    // The length counts the terminating zero, so 1 means an empty log.
    if (len <= 1) return {};
    std::vector<char> buf(static_cast<size_t>(len));
    if (program)
        glGetProgramInfoLog(object, len, nullptr, buf.data());
    else
        glGetShaderInfoLog(object, len, nullptr, buf.data());
    return std::string(buf.data());
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
    const GLuint s = glCreateShader(kind);
    if (s == 0) {
        error = "glCreateShader failed";
        return 0;
    }
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + firstLine(infoLog(s, false));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    release();
}

// Deletes the program held so far, then empties the source so that only one object deletes the
// name.
GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    if (this != &o) {
        release();
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

void GlProgram::release() {
    if (id_ != 0) glDeleteProgram(id_);
    id_ = 0;
}

bool GlProgram::build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    // Released up front, so a failed rebuild leaves no program rather than the old one.
    release();
    std::string why;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, why);
    // Skipped when the vertex stage failed, which keeps that stage's message in why.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, why) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = "the " + std::string(name) + " shader does not compile (" + why + ")";
        return false;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The shaders are still attached, so GL only marks them here and frees them with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "the " + std::string(name) + " shader does not link (" + firstLine(infoLog(p, true)) + ")";
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

}  // namespace engine::window
