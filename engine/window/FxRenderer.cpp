/*
 * Gathers particles and trails into one world-space vertex and index list on the CPU, then uploads
 * it once and draws it run by run. Particle systems come first and trails after them, in the order
 * they are visited, with no sorting by depth. Each visit opens a run, appends quads and closes the
 * run, so neighbours with the same material share a draw call. init has to succeed before draw is
 * used.
 */
#include "engine/window/FxRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/gfx/Material.h"
#include "engine/render/Camera.h"
#include "engine/window/gl/GlResources.h"

namespace engine::window {
namespace {

// Positions arrive in world space, so objects with different transforms can share a buffer and a
// draw call.
const char* kFxVs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Round: no texture, a dot fading out toward its rim.
const char* kFxFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform int uRound;
out vec4 oColor;
void main() {
    vec4 c = vColor * uTint;
    if (uRound != 0) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.6, 1.0, r);
    } else {
        c *= texture(uTexture, vUv);
    }
    if (c.a <= 0.002) discard;
    oColor = c;
}
)";

// Red goes in the lowest byte, which on a little-endian machine is the byte order the colour
// attribute reads. Channels are clamped first, so brighter values saturate at 255; 0.5 becomes
// 128.
uint32_t pack(Vec4 c) {
    auto ch = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return ch(c.r) | ch(c.g) << 8 | ch(c.b) << 16 | ch(c.a) << 24;
}

}  // namespace

FxRenderer::FxRenderer() = default;
FxRenderer::~FxRenderer() {
    shutdown();
}

bool FxRenderer::init(std::string& error) {
    if (!program_.build("effects", kFxVs, kFxFs, error)) return false;
    // Offsets and types must follow Vertex and the shader locations. The colour is normalised, so
    // its bytes reach the shader as 0..1.
    buffers_.create(static_cast<GLsizei>(sizeof(Vertex)),
                    {{0, 3, GL_FLOAT, false, offsetof(Vertex, position)},
                     {1, 2, GL_FLOAT, false, offsetof(Vertex, uv)},
                     {2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color)}});
    return true;
}

// The destructor calls this too, so both releases must tolerate being repeated.
void FxRenderer::shutdown() {
    program_.release();
    buffers_.destroy();
}

// Corners go around the edge, not in rows, because both triangles share the diagonal 0-2. With
// four vertices already stored, the indices are 4, 5, 6, 4, 6, 7.
void FxRenderer::quad(const Vec3 c[4], uint32_t color) {
    const auto base = static_cast<uint32_t>(vtx_.size());
    static const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        vtx_.push_back(Vertex{{c[i].x, c[i].y, c[i].z}, {uvs[i][0], uvs[i][1]}, color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx_.push_back(base + i);
}

int FxRenderer::draw(const Camera& camera, const Mat4& viewProj) {
    vtx_.clear();
    idx_.clear();
    runs_.clear();
    const Mat4 camWorld = camera.transform().localToWorld();
    // Normalised so that a scaled camera object does not resize the particles.
    const Vec3 right = glm::normalize(Vec3(camWorld[0])), up = glm::normalize(Vec3(camWorld[1]));
    const Vec3 eye = camera.transform().position();
    // Compares with the last run only, which keeps the draw order: materials A, B, A make three
    // runs.
    auto open = [&](const Material* m, bool round) {
        if (runs_.empty() || runs_.back().material != m || runs_.back().round != round)
            runs_.push_back(Run{m, round, static_cast<uint32_t>(idx_.size()), 0});
    };
    // Counts from the run's first index to the current end, so a shared run grows: 6 particles and
    // then 4 more give 36 and then 60 indices. It has to follow the appended quads and precede the
    // next open.
    auto close = [&] {
        if (!runs_.empty())
            runs_.back().indexCount = static_cast<uint32_t>(idx_.size()) - runs_.back().firstIndex;
    };

    ParticleSystem::forEachLive([&](const ParticleSystem& ps) {
        if (ps.particles().empty() || !camera.drawsLayer(ps.gameObject().layer())) return;
        const Material* m = ps.material.get();
        open(m, !m || !m->texture);
        const bool local = ps.main().simulationSpace == ParticleSystem::Space::Local;
        const Mat4 toWorld = ps.transform().localToWorld();
        for (const Particle& p : ps.particles()) {
            // World-space particles are already placed. Only the position is transformed, so the
            // object's scale does not change particle size.
            const Vec3 at = local ? Vec3(toWorld * Vec4(p.position, 1.0f)) : p.position;
            const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const Vec3 corners[4] = {at - r - u, at + r - u, at + r + u, at - r + u};
            quad(corners, pack(p.color));
        }
        close();
    });
    TrailRenderer::forEachLive([&](const TrailRenderer& tr) {
        const auto& pts = tr.points();
        if (pts.empty() || !camera.drawsLayer(tr.gameObject().layer())) return;
        const Material* m = tr.material.get();
        open(m, false);
        // The ribbon runs from the object (u = 0) back to the oldest point (u = 1).
        std::vector<Vec3> line{tr.transform().position()};
        // Walks from the newest point to the oldest, continuing outward from the object.
        for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
            // A point where the object stands (or its twin) has no direction of its own.
            if (glm::length(it->position - line.back()) > 1e-4f) line.push_back(it->position);
        }
        float total = 0;
        for (size_t i = 1; i < line.size(); ++i) total += glm::length(line[i] - line[i - 1]);
        // A ribbon needs at least one segment, and total divides the run length below. A run left
        // empty here is skipped when drawing.
        if (line.size() < 2 || total <= 0) {
            close();
            return;
        }
        float run = 0;
        Vec3 prevL{0.0f}, prevR{0.0f};
        uint32_t prevColor = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0) run += glm::length(line[i] - line[i - 1]);
            // Fraction of the trail's length, not of its points: segments of 1 and 3 give u = 0,
            // 0.25 and 1.
            const float u = run / total;
            // Inner points use the direction from the previous to the next point, and the ends use
            // their single neighbour. Adjacent segments share the resulting edge, so bends leave
            // no gap.
            const Vec3 along =
                glm::normalize(line[std::min(i + 1, line.size() - 1)] - line[i > 0 ? i - 1 : 0]);
            Vec3 side = glm::cross(along, eye - line[i]);
            const float len = glm::length(side);
            // Seen end-on, the trail direction and the view line are parallel and their cross
            // product vanishes, so the camera's right axis stands in.
            side = len > 1e-6f ? side / len : right;
            const Vec3 half = side * (tr.widthAt(u) * 0.5f);
            const Vec3 l = line[i] - half, rr = line[i] + half;
            const uint32_t color = pack(glm::mix(tr.startColor, tr.endColor, u));
            if (i > 0) {
                // Every segment maps the whole texture once, while width and colour vary over the
                // full trail.
                const auto base = static_cast<uint32_t>(vtx_.size());
                vtx_.push_back(Vertex{{prevL.x, prevL.y, prevL.z}, {0, 0}, prevColor});
                vtx_.push_back(Vertex{{prevR.x, prevR.y, prevR.z}, {1, 0}, prevColor});
                vtx_.push_back(Vertex{{rr.x, rr.y, rr.z}, {1, 1}, color});
                vtx_.push_back(Vertex{{l.x, l.y, l.z}, {0, 1}, color});
                for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx_.push_back(base + k);
            }
            prevL = l;
            prevR = rr;
            prevColor = color;
        }
        close();
    });
    // Returns before any GL state is touched.
    if (idx_.empty()) return 0;

    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(program_.uniform("uTexture"), 0);
    const GLint uTint = program_.uniform("uTint"), uRound = program_.uniform("uRound");
    // Nothing else binds the vertex array before the draws, so they depend on upload leaving it
    // bound.
    buffers_.upload(vtx_.data(), vtx_.size() * sizeof(Vertex), idx_.data(), idx_.size() * sizeof(uint32_t),
                    GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Blended quads test against the scene but do not hide one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while alpha accumulates as coverage: 0.5 over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    for (const Run& r : runs_) {
        if (r.indexCount == 0) continue;
        const Vec4 tint = r.material ? r.material->color : Vec4(1.0f);
        glUniform4fv(uTint, 1, glm::value_ptr(tint));
        glUniform1i(uRound, r.round ? 1 : 0);
        const GLuint tex =
            r.material && r.material->texture ? GlResources::texture(r.material->texture.get()) : 0;
        // White leaves the vertex colour and tint unchanged, which gives an untextured trail its
        // plain band.
        glBindTexture(GL_TEXTURE_2D, tex ? tex : GlResources::whiteTexture());
        // The offset is in bytes: first index 36 starts at byte 144.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(r.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    glBindVertexArray(0);
    // glClear obeys the depth mask, so leaving it off would block a later depth clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDepthFunc(GL_LESS);
    return calls;
}

}  // namespace engine::window
