/*
 * Turns the cameras, renderers and world-space canvases of a frame into GL draw calls. draw()
 * paints the canvases once, then takes the cameras in turn: each collects its surfaces into a
 * sorted list and one instance buffer, from which the opaque and the transparent pass draw runs of
 * equal items. Item i of the sorted list and record i of the buffer belong together, and both last
 * until the next camera collects. The passes share GL state, so they put depth writes, depth
 * function and blending back before the next one relies on them.
 */
#include "engine/window/SceneRenderer.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/draw/CanvasPainter.h"
#include "engine/ui/events/UiDraw.h"
#include "engine/ui/text/UiFonts.h"
#include "engine/window/gl/GlResources.h"

namespace engine::window {
namespace {

// The mesh shaders come in variants (LIT, TEXTURED defined or not): a software renderer runs every
// instruction of a branch for each pixel, so an untextured surface must not pay for a texture
// fetch, nor an unlit one for its lighting.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
#ifdef LIT
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
#endif
#ifdef TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
    vColor = aColor;
}
)";

// The light direction is the way the light travels, hence the minus: a normal of (0, 1, 0) under a
// light of (0, -1, 0) gives a dot product of 1 and gets the full light plus the ambient. A surface
// turned away is clamped to 0 and keeps the ambient alone. Lighting leaves alpha as it was.
const char* kMeshFs = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 oColor;
void main() {
    vec4 c = uColor * vColor;
#ifdef TEXTURED
    c *= texture(uTexture, vUv);
#endif
#ifdef LIT
    vec3 n = normalize(vNormal);
    c.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
#endif
    oColor = c;
}
)";

// GLSL wants the version line ahead of the rest, so the mesh bodies carry none and the defines go
// in between. Variant 3 gets both defines, variant 0 neither.
std::string meshSource(int variant, const char* body) {
    std::string s = "#version 330 core\n";
    if (variant & SceneRenderer::kLitVariant) s += "#define LIT 1\n";
    if (variant & SceneRenderer::kTexturedVariant) s += "#define TEXTURED 1\n";
    return s + body;
}

// Gives the index into mesh_ as well as the bits for meshSource(): a Transparent material with a
// texture is 1 | 2 = 3. Kinds other than Lit and Transparent are drawn unlit.
int meshVariant(const Material& m) {
    int v = 0;
    if (m.kind == MaterialKind::Lit || m.kind == MaterialKind::Transparent) v |= SceneRenderer::kLitVariant;
    if (m.texture) v |= SceneRenderer::kTexturedVariant;
    return v;
}

// One triangle over the screen at the far plane, drawn after the opaque surfaces so that only
// what they leave uncovered is shaded; each corner carries its view ray, so a fragment only
// normalises and mixes.
const char* kSkyVs = R"(#version 330 core
uniform mat4 uInverseViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 a = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(p, -1.0, 1.0);
    vRay = a.xyz / a.w - b.xyz / b.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The height of the normalised ray picks the colour: a ray 30 degrees up has y = 0.5 and is an
// even mix, while one at or below the horizon is clamped to the horizon colour.
const char* kSkyFs = R"(#version 330 core
in vec3 vRay;
uniform vec4 uZenith;
uniform vec4 uHorizon;
out vec4 oColor;
void main() {
    oColor = mix(uHorizon, uZenith, clamp(normalize(vRay).y, 0.0, 1.0));
}
)";

// vPlane carries the untransformed canvas position to the fragment shader, which compares it with
// the clip rectangle in the same coordinates.
const char* kWorldUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
out vec2 vPlane;
void main() {
    vUv = aUv;
    vColor = aColor;
    vPlane = aPosition;
    gl_Position = uMvp * vec4(aPosition, 0.0, 1.0);
}
)";

// Masks clip in the canvas plane, since the plane may stand at any angle to the screen.
const char* kWorldUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vPlane;
uniform sampler2D uTexture;
uniform vec4 uClip;
out vec4 oColor;
void main() {
    if (vPlane.x < uClip.x || vPlane.y < uClip.y || vPlane.x > uClip.z || vPlane.y > uClip.w) discard;
    vec4 c = vColor * texture(uTexture, vUv);
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

// A 4x4 model matrix followed by a 3x3 normal matrix: 25 floats, or 100 bytes. collectSurfaces()
// writes this layout and the attribute offsets in drawSurfaces() read it, so the three change
// together.
constexpr int kInstanceFloats = 16 + 9;

// A copy of the finished frame's counts, so the static lastFrame() needs no renderer instance and
// does not see a frame half counted.
SceneRenderer::Stats g_lastFrame;

// Frustum planes from a GL view-projection (each a, b, c, d with the inside positive).
std::array<Vec4, 6> frustumPlanes(const Mat4& m) {
    // GLM indexes columns, so after the transpose t[i] is row i. A point is inside when -w <= x <=
    // w, which makes row 3 plus row 0 the left plane and row 3 minus row 0 the right one; y and z
    // follow the same way. The planes are not normalised, as the test needs the sign alone.
    const Mat4 t = glm::transpose(m);
    return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool outside(const std::array<Vec4, 6>& planes, const Bounds& b) {
    for (const Vec4& p : planes) {
        const Vec3 n(p);
        // Takes the box corner furthest along the plane's normal; if even that is behind, the
        // whole box is. For the plane (1, 0, 0, 5) and a box from x = -9 to -7, the corner gives
        // -7 + 5 = -2, so it is outside. A box beyond the frustum but not wholly behind a single
        // plane still passes, which costs a draw and loses nothing visible.
        const Vec3 far(n.x >= 0 ? b.max.x : b.min.x, n.y >= 0 ? b.max.y : b.min.y,
                       n.z >= 0 ? b.max.z : b.min.z);
        if (glm::dot(n, far) + p.w < 0.0f) return true;
    }
    return false;
}

}  // namespace

// One sub-mesh of one renderer as seen by the current camera. The pointers do not own what they
// point to, and the list is rebuilt for the next camera.
struct SceneRenderer::Item {
    bool transparent;
    int variant;  // of the mesh program
    const Material* material;
    const Mesh* mesh;
    int subMesh;
    float distance;     // transparent: to the camera, for far-to-near order
    uint32_t instance;  // index into the frame's instance data
};

// A canvas painted once a frame and drawn by the cameras that show its layer. The draw list stays
// in canvas coordinates, so the views differ in their matrix alone.
struct SceneRenderer::WorldCanvas {
    Mat4 canvasToWorld{1.0f};
    int layer = 0;
    std::unique_ptr<ImDrawList> list;
};

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() {
    shutdown();
}

bool SceneRenderer::init(std::string& error) {
    // The loop index is the variant's bit pattern, which lets drawSurfaces() pick a program with
    // mesh_[variant].
    for (int v = 0; v < kMeshVariants; ++v) {
        if (!mesh_[v].build("mesh", meshSource(v, kMeshVs).c_str(), meshSource(v, kMeshFs).c_str(), error))
            return false;
    }
    if (!sky_.build("sky", kSkyVs, kSkyFs, error) ||
        !worldUi_.build("world-space canvas", kWorldUiVs, kWorldUiFs, error) || !fx_.init(error))
        return false;
    // The sky triangle has no vertex attributes, yet a core profile context still needs a vertex
    // array bound to draw.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceBuffer_);
    // Matches locations 0 to 2 of the world canvas shader. The colour is four bytes, normalised so
    // that 255 arrives as 1.0.
    ui_.create(static_cast<GLsizei>(sizeof(ImDrawVert)),
               {{0, 2, GL_FLOAT, false, offsetof(ImDrawVert, pos)},
                {1, 2, GL_FLOAT, false, offsetof(ImDrawVert, uv)},
                {2, 4, GL_UNSIGNED_BYTE, true, offsetof(ImDrawVert, col)}});
    return true;
}

// Also called by the destructor, so the names are zeroed once deleted and a second call skips
// them. The GL context must still be current.
void SceneRenderer::shutdown() {
    fx_.shutdown();
    for (GlProgram& p : mesh_) p.release();
    sky_.release();
    worldUi_.release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    emptyVao_ = instanceBuffer_ = 0;
    ui_.destroy();
    worldCanvases_.clear();
}

void SceneRenderer::draw(IVec2 drawable, const std::vector<UiCanvasDraw>& canvases) {
    stats_ = Stats{};
    // Done before the camera loop because several cameras may draw the same canvases.
    paintWorldCanvases(canvases);
    bool mainDrawn = false;
    for (const Ref<Camera>& cam : Render::cameras()) {
        if (!cam) continue;
        drawCamera(*cam, drawable);
        if (!cam->targetTexture) mainDrawn = true;
    }
    g_lastFrame = stats_;
    // The last camera may have left a render texture's framebuffer bound; what follows the scene
    // belongs in the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    if (!mainDrawn) {
        // No main camera: what shows is the UI over a plain background.
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void SceneRenderer::drawCamera(const Camera& camera, IVec2 drawable) {
    IVec2 size = drawable;
    if (camera.targetTexture) {
        const GlTarget* target = GlResources::target(*camera.targetTexture);
        // Without a framebuffer for the render texture the camera is skipped, rather than drawn
        // into whatever target is bound.
        if (!target) return;
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        size = IVec2(target->width, target->height);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, size.x, size.y);
    // glClear obeys both the scissor rectangle and the depth mask, so either one left over from
    // earlier drawing would leave part of the old image or depth in place.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    // Left-handed, with GL's depth range of -1 to 1. The field of view is vertical and in degrees;
    // a 450 x 800 target has an aspect of 0.5625.
    const Mat4 proj =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView),
                              size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f,
                              camera.nearClipPlane, camera.farClipPlane);
    const Mat4 viewProj = proj * camera.viewMatrix();
    const Vec4 cc = camera.clearColor;
    switch (camera.clearFlags) {
        case Camera::ClearFlags::Skybox:
            // With a sky, the colour is left uncleared because the opaque surfaces and drawSky()
            // cover the whole view between them. Without one, the camera falls through to its
            // clear colour.
            if (Render::sky()) {
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            }
            [[fallthrough]];
        case Camera::ClearFlags::SolidColor:
            // A render texture keeps the camera's alpha, so it can be blended later; the window is
            // made opaque.
            glClearColor(cc.r, cc.g, cc.b, camera.targetTexture ? cc.a : 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
    collectSurfaces(camera, viewProj);
    drawSurfaces(viewProj, false);
    // The sky goes before the transparent surfaces: they write no depth, so a sky drawn after them
    // would cover them wherever no opaque surface lies behind.
    if (camera.clearFlags == Camera::ClearFlags::Skybox && Render::sky()) drawSky(camera, viewProj);
    drawSurfaces(viewProj, true);
    stats_.drawCalls += fx_.draw(camera, viewProj);
    drawWorldCanvases(camera, viewProj);
}

const SceneRenderer::Stats& SceneRenderer::lastFrame() {
    return g_lastFrame;
}

void SceneRenderer::drawSky(const Camera&, const Mat4& viewProj) {
    const Material& sky = *Render::sky();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // the far plane, where nothing was drawn
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky_.id());
    glUniformMatrix4fv(sky_.uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    glUniform4fv(sky_.uniform("uZenith"), 1, glm::value_ptr(sky.color));
    glUniform4fv(sky_.uniform("uHorizon"), 1, glm::value_ptr(sky.secondColor));
    glBindVertexArray(emptyVao_);
    // Vertex ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle large enough to
    // cover the screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The next passes expect depth writes on and GL_LESS.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    ++stats_.drawCalls;
}

void SceneRenderer::collectSurfaces(const Camera& camera, const Mat4& viewProj) {
    items_.clear();
    instanceData_.clear();
    const auto planes = frustumPlanes(viewProj);
    const Vec3 eye = camera.transform().position();
    for (const Ref<MeshRenderer>& r : Render::visibleRenderers(camera)) {
        if (!r || !r->isActiveAndEnabled() || !r->mesh) continue;
        const Mesh& mesh = *r->mesh;
        const Mat4 model = r->transform().localToWorld();
        const Bounds world = mesh.bounds().transformed(model);
        // Empty bounds say nothing about where the mesh is, so such a renderer is drawn rather
        // than culled.
        if (!world.empty() && outside(planes, world)) {
            ++stats_.culled;
            continue;
        }
        // One record per renderer, shared by its sub-meshes. With 75 floats stored so far, the new
        // record has index 3.
        const auto instance = static_cast<uint32_t>(instanceData_.size() / kInstanceFloats);
        // The inverse transpose keeps normals at right angles to a surface that is scaled
        // unevenly: a scale of (2, 1, 1) gives the normals (0.5, 1, 1). The shader brings the
        // length back to 1.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        instanceData_.insert(instanceData_.end(), glm::value_ptr(model), glm::value_ptr(model) + 16);
        instanceData_.insert(instanceData_.end(), glm::value_ptr(normal), glm::value_ptr(normal) + 9);
        const float distance = glm::length(world.center() - eye);
        for (int slot = 0; slot < mesh.subMeshCount(); ++slot) {
            const std::shared_ptr<Material> m = r->sharedMaterial(slot);
            if (!m) continue;
            items_.push_back(Item{m->kind == MaterialKind::Transparent, meshVariant(*m), m.get(), &mesh, slot,
                                  distance, instance});
        }
    }
    // Opaque items come first, which lets drawSurfaces() split the list at the first transparent
    // one. Opaque items are then grouped by program, material, mesh and sub-mesh, so equal ones
    // are neighbours and can share a call. The pointer comparisons are for grouping and their
    // order means nothing. Transparent items go by distance alone, because blending needs the far
    // ones first.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.distance > b.distance;
        if (a.variant != b.variant) return a.variant < b.variant;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        // Near to far inside a run: the depth test then spares the shading of what is hidden.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.instance < b.instance;
    });
    if (items_.empty()) return;
    // Instances go to the buffer in draw order, so each run is one contiguous range.
    ordered_.clear();
    ordered_.reserve(items_.size() * kInstanceFloats);
    for (const Item& it : items_) {
        // A renderer with two sub-meshes has its record copied twice, once for each item, so that
        // buffer position and item index stay equal.
        const float* src = instanceData_.data() + static_cast<size_t>(it.instance) * kInstanceFloats;
        ordered_.insert(ordered_.end(), src, src + kInstanceFloats);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered_.size() * sizeof(float)), ordered_.data(),
                 GL_STREAM_DRAW);
}

void SceneRenderer::drawSurfaces(const Mat4& viewProj, bool transparent) {
    const auto first =
        std::find_if(items_.begin(), items_.end(), [](const Item& i) { return i.transparent; });
    // With five items and the first transparent one at index 3, the opaque pass takes 0 to 2 and
    // the transparent pass 3 and 4. If there is none, find_if returns the end and the transparent
    // range is empty.
    const size_t begin = transparent ? static_cast<size_t>(first - items_.begin()) : 0;
    const size_t end = transparent ? items_.size() : static_cast<size_t>(first - items_.begin());
    if (begin == end) return;

    const DirectionalLight& light = Render::light();
    // A zero vector cannot be normalised, so a light without a direction shines straight down.
    const Vec3 dir = glm::length(light.direction) > 0 ? glm::normalize(light.direction) : Vec3(0, -1, 0);
    const Vec3 lightColor = Vec3(light.color) * light.intensity;
    // Uniform values belong to a program, so the per-camera ones are set on all the variants up
    // front; changing variant inside the loop then leaves just the material to set.
    for (const GlProgram& p : mesh_) {
        glUseProgram(p.id());
        glUniformMatrix4fv(p.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(p.uniform("uLightDirection"), 1, glm::value_ptr(dir));
        glUniform3fv(p.uniform("uLightColor"), 1, glm::value_ptr(lightColor));
        glUniform3fv(p.uniform("uAmbient"), 1, glm::value_ptr(Vec3(Render::ambient())));
        glUniform1i(p.uniform("uTexture"), 0);
    }
    int boundVariant = -1;
    GLint uColor = -1, uUv = -1;
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    if (transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: a source alpha of 0.5 over an opaque
        // pixel gives 0.5 + 1 x 0.5 = 1, where the colour factors would give 0.75 and leave a
        // render texture partly see-through.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    const Material* boundMaterial = nullptr;
    // Extends j over the neighbours that share material, mesh and sub-mesh, then draws items i to
    // j - 1 with one call. Transparent items can form a run too, if equal ones are adjacent in
    // distance order. A run with no valid GL mesh or no indices is passed over, and i still
    // advances.
    for (size_t i = begin; i < end;) {
        const Item& run = items_[i];
        size_t j = i + 1;
        while (j < end && items_[j].material == run.material && items_[j].mesh == run.mesh &&
               items_[j].subMesh == run.subMesh)
            ++j;
        const GlMesh* gl = GlResources::mesh(*run.mesh);
        const auto indices = run.mesh->subMeshIndices(run.subMesh);
        if (gl && gl->valid && !indices.empty()) {
            if (run.variant != boundVariant) {
                const GlProgram& p = mesh_[run.variant];
                glUseProgram(p.id());
                uColor = p.uniform("uColor");
                uUv = p.uniform("uUvTransform");
                boundVariant = run.variant;
                // The new program has not been given this material's values, so they must be sent
                // again even if the material is unchanged.
                boundMaterial = nullptr;
            }
            if (run.material != boundMaterial) {
                const Material& m = *run.material;
                boundMaterial = &m;
                glUniform4fv(uColor, 1, glm::value_ptr(m.color));
                if (run.variant & kTexturedVariant) {
                    glUniform4f(uUv, m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                                m.textureOffset.y);
                    const GLuint tex = GlResources::texture(m.texture.get());
                    glBindTexture(GL_TEXTURE_2D, tex ? tex : GlResources::whiteTexture());
                }
            }
            glBindVertexArray(gl->buffers.vao);
            // glVertexAttribPointer records the buffer bound at that moment. OpenGL 3.3 has no
            // draw call with a base instance, so the pointers are moved to the start of the run
            // instead: a run at item 3 begins at byte 300.
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
            const size_t base = i * kInstanceFloats * sizeof(float);
            for (GLuint c = 0; c < 4; ++c)
                glVertexAttribPointer(GlResources::kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
            for (GLuint c = 0; c < 3; ++c)
                glVertexAttribPointer(GlResources::kNormalMatrix + c, 3, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(base + (16 + c * 3) * sizeof(float)));
            // The sub-mesh's indices are a view into the mesh's own index array, so the pointer
            // difference is the first index; 36 becomes a byte offset of 144 in the call below.
            const auto start = static_cast<size_t>(indices.data() - run.mesh->indices.data());
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                                    reinterpret_cast<void*>(start * sizeof(uint32_t)),
                                    static_cast<GLsizei>(j - i));
            ++stats_.drawCalls;
            stats_.instances += static_cast<int>(j - i);
        }
        i = j;
    }
    // The element buffer binding is part of the vertex array, so a mesh's array left bound could
    // be altered by a later upload.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::paintWorldCanvases(const std::vector<UiCanvasDraw>& canvases) {
    size_t used = 0;
    for (const auto& c : canvases) {
        if (!c.worldSpace || c.items.empty() || !c.canvas) continue;
        // Entries and their draw lists are reused from frame to frame, growing when more canvases
        // turn up.
        if (used == worldCanvases_.size()) {
            worldCanvases_.emplace_back();
            worldCanvases_.back().list = std::make_unique<ImDrawList>(nullptr);
        }
        WorldCanvas& w = worldCanvases_[used++];
        w.canvasToWorld = c.canvasToWorld;
        w.layer = c.canvas->rootCanvas()->gameObject().layer();
        CanvasPainter::paint(c, 0.0f, *w.list);
    }
    // Drops entries left from a frame with more canvases, which drawWorldCanvases() would
    // otherwise draw again.
    worldCanvases_.resize(used);
}

void SceneRenderer::drawWorldCanvases(const Camera& camera, const Mat4& viewProj) {
    if (worldCanvases_.empty()) return;
    glUseProgram(worldUi_.id());
    glUniform1i(worldUi_.uniform("uTexture"), 0);
    const GLint uMvp = worldUi_.uniform("uMvp"), uClip = worldUi_.uniform("uClip");
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // GL_LEQUAL lets a canvas at exactly the depth of a surface show on it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);  // a label seen from behind still shows (mirrored)
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const ImTextureID atlas = CanvasPainter::fontAtlasId();
    for (WorldCanvas& w : worldCanvases_) {
        if (!camera.drawsLayer(w.layer)) continue;
        ImDrawList& l = *w.list;
        if (l.VtxBuffer.Size == 0) continue;
        glUniformMatrix4fv(uMvp, 1, GL_FALSE, glm::value_ptr(viewProj * w.canvasToWorld));
        ui_.upload(l.VtxBuffer.Data, static_cast<size_t>(l.VtxBuffer.Size) * sizeof(ImDrawVert),
                   l.IdxBuffer.Data, static_cast<size_t>(l.IdxBuffer.Size) * sizeof(ImDrawIdx),
                   GL_STREAM_DRAW);
        // The texture is resolved into a local and the command left as it is, unlike in
        // Renderer::renderLists(), because the next camera reads the same list.
        for (const ImDrawCmd& cmd : l.CmdBuffer) {
            if (cmd.ElemCount == 0 || cmd.UserCallback) continue;
            GLuint tex = 0;
            if (cmd.TextureId == atlas)
                tex = static_cast<GLuint>(reinterpret_cast<intptr_t>(UiFonts::atlas().TexID));
            else
                tex = GlResources::texture(static_cast<const Texture*>(cmd.TextureId));
            glBindTexture(GL_TEXTURE_2D, tex ? tex : GlResources::whiteTexture());
            glUniform4f(uClip, cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w);
            // Offsets in a command count indices and vertices: IdxOffset is scaled to bytes, and
            // VtxOffset is added to the indices by GL. The index type follows how ImDrawIdx was
            // configured, 2 or 4 bytes.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                                     reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)),
                                     static_cast<GLint>(cmd.VtxOffset));
            ++stats_.drawCalls;
        }
    }
    glBindVertexArray(0);
    // The next camera's clears and surface passes start from this state.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDepthFunc(GL_LESS);
}

}  // namespace engine::window
