/*
 * Makes and refreshes the GL objects behind meshes, textures and render textures. A request looks
 * in the resource's slot through slotObject(), makes a new object with fresh() if there is none
 * for the current context, and for meshes and textures uploads the data when the version differs
 * from the one last uploaded. Objects are stamped with g_context when made, and that stamp decides
 * whether they may be used or deleted later. beginContext() must therefore come before the first
 * request and endContext() before the context is destroyed.
 */
#include "engine/window/gl/GlResources.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Texture.h"
#include "engine/render/RenderTexture.h"

namespace engine::window {
namespace {

// beginContext() takes a new number from g_next each time, so an object stamped under an earlier
// context does not match a later one, even though GL may hand out the same names again.
uint64_t g_context = 0;  // 0: no context
uint64_t g_next = 1;
GLuint g_white = 0;

// Interleaved, 12 floats or 48 bytes. mesh() takes both the stride and the attribute offsets from
// this struct, and fills it member by member.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

template <class T>
T* slotObject(GpuSlot& slot) {
    // The cast is unchecked, so a slot must hold only the T that its kind of resource uses. An
    // object from another context is dropped and the caller gets null, just as for an empty slot.
    auto* o = static_cast<T*>(slot.object.get());
    if (o && o->context != g_context) {
        slot.reset();
        return nullptr;
    }
    return o;
}

template <class T>
T* fresh(GpuSlot& slot) {
    auto o = std::make_shared<T>();
    T* raw = o.get();
    slot.object = std::move(o);
    // Makes any version but 0 look new to the caller's check, so the new object gets filled.
    slot.uploadedVersion = 0;
    return raw;
}

// Acts on the texture bound to GL_TEXTURE_2D, so bind it first. Neither minifying filter reads
// mipmaps, and none are made.
void applySampling(const Texture& t) {
    const GLint filter = t.filter == Texture::Filter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GlObject::GlObject() : context(g_context) {}
// A name from an old context may now belong to something else, so the destructors call GL only
// when this holds.
bool GlObject::live() const {
    return context != 0 && context == g_context;
}

GlMesh::~GlMesh() {
    if (live()) buffers.destroy();
}

GlTexture::~GlTexture() {
    if (live()) glDeleteTextures(1, &name);
}

GlTarget::~GlTarget() {
    if (!live()) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
}

void GlResources::beginContext() {
    g_context = g_next++;
    g_white = 0;
}

// Call while the context is still current. Only the white texture is deleted here; objects left in
// slots stop being live and make no GL calls when they die.
void GlResources::endContext() {
    if (g_white) glDeleteTextures(1, &g_white);
    g_white = 0;
    g_context = 0;
}

GLuint GlResources::whiteTexture() {
    if (g_white == 0) {
        const uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &g_white);
        glBindTexture(GL_TEXTURE_2D, g_white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return g_white;
}

GLuint GlResources::texture(const Texture* t) {
    if (!t) return 0;
    // Render textures turn off here, before the slot is read as a GlTexture, because target()
    // keeps a GlTarget in rt.gpu.
    if (auto* rt = dynamic_cast<const RenderTexture*>(t)) {
        const GlTarget* target = GlResources::target(*rt);
        return target ? target->color : 0;
    }
    if (t->width() <= 0 || t->height() <= 0) return whiteTexture();
    auto* gl = slotObject<GlTexture>(t->gpu);
    if (!gl) {
        gl = fresh<GlTexture>(t->gpu);
        glGenTextures(1, &gl->name);
    }
    if (t->gpu.uploadedVersion != t->version()) {
        glBindTexture(GL_TEXTURE_2D, gl->name);
        // The pixel rows are packed with no gaps; this unpack state is global to the context and
        // may have been changed elsewhere.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // Rows go up as they are: row 0 is the bottom for both.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels().data());
        applySampling(*t);
        t->gpu.uploadedVersion = t->version();
    }
    return gl->name;
}

const GlMesh* GlResources::mesh(const Mesh& m) {
    auto* gl = slotObject<GlMesh>(m.gpu);
    if (!gl) {
        gl = fresh<GlMesh>(m.gpu);
        gl->buffers.create(static_cast<GLsizei>(sizeof(Vertex)),
                           {{kPosition, 3, GL_FLOAT, false, offsetof(Vertex, position)},
                            {kNormal, 3, GL_FLOAT, false, offsetof(Vertex, normal)},
                            {kUv, 2, GL_FLOAT, false, offsetof(Vertex, uv)},
                            {kColor, 4, GL_FLOAT, false, offsetof(Vertex, color)}});
        // The instance attributes: their buffer is bound by the drawer, per run.
        glBindVertexArray(gl->buffers.vao);
        // Locations 4 to 10: four columns of the model matrix, then three of the normal matrix.
        // Divisor 1 advances them once per instance.
        for (GLuint a = kModel; a < kNormalMatrix + 3; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
    }
    if (m.gpu.uploadedVersion != m.version()) {
        std::string why;
        gl->valid = m.valid(&why);
        // The upload still goes ahead and the version is recorded, so an invalid mesh is reported
        // once per upload and not on each request.
        if (!gl->valid) log::error("render: mesh \"" + m.name + "\" is not drawn: " + why);
        std::vector<Vertex> v(m.vertexCount());
        for (size_t i = 0; i < v.size(); ++i) {
            const Vec3 p = m.positions[i];
            // Attribute arrays may be shorter than positions; the vertices they miss get an up
            // normal, zero uv and white.
            const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0.0f, 1.0f, 0.0f);
            const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0.0f);
            const Vec4 c = i < m.colors.size() ? m.colors[i] : Vec4(1.0f);
            v[i] = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
        }
        gl->buffers.upload(v.data(), v.size() * sizeof(Vertex), m.indices.data(),
                           m.indices.size() * sizeof(uint32_t), GL_STATIC_DRAW);
        glBindVertexArray(0);
        m.gpu.uploadedVersion = m.version();
    }
    return gl;
}

const GlTarget* GlResources::target(const RenderTexture& rt) {
    auto* gl = slotObject<GlTarget>(rt.gpu);
    // The storage is made for one size, so a resized render texture gets a new target and loses
    // its old contents.
    if (gl && (gl->width != rt.width() || gl->height != rt.height())) {
        rt.gpu.reset();
        gl = nullptr;
    }
    if (gl) return gl;
    gl = fresh<GlTarget>(rt.gpu);
    gl->width = rt.width();
    gl->height = rt.height();
    // Put back below, so that making a target in the middle of a pass does not redirect the
    // drawing that follows.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &gl->color);
    glBindTexture(GL_TEXTURE_2D, gl->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.width(), rt.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    applySampling(rt);
    glGenFramebuffers(1, &gl->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl->color, 0);
    // 0 bits means no depth buffer; 16 gives a 16-bit one and any other positive count a 24-bit
    // one.
    if (rt.depthBits() > 0) {
        glGenRenderbuffers(1, &gl->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, gl->depth);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              rt.depthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, rt.width(),
                              rt.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl->depth);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log::error("render: a render texture cannot be drawn into (framebuffer incomplete)");
        // With the slot empty, the next request tries again from the start.
        rt.gpu.reset();
        return nullptr;
    }
    return gl;
}

}  // namespace engine::window
