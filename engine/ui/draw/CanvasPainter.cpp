#include "engine/ui/draw/CanvasPainter.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/ui/events/UiDraw.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/UiFonts.h"

namespace engine {
namespace {

// Draw lists need shared data only for flags and tessellation; ours are built without an ImGui
// context, so they keep their own.
ImDrawListSharedData& sharedData() {
    static ImDrawListSharedData d;
    return d;
}

ImU32 packColor(const Vec4& c) {
    auto ch = [](float v) { return static_cast<ImU32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return ch(c.r) << IM_COL32_R_SHIFT | ch(c.g) << IM_COL32_G_SHIFT | ch(c.b) << IM_COL32_B_SHIFT |
           ch(c.a) << IM_COL32_A_SHIFT;
}

// Maps a graphic's local points to the list's coordinates.
struct Mapper {
    Mat4 toCanvas;
    bool flip;
    float height;
    ImVec2 operator()(Vec2 local) const {
        const Vec4 p = toCanvas * Vec4(local, 0.0f, 1.0f);
        return flip ? ImVec2(p.x, height - p.y) : ImVec2(p.x, p.y);
    }
};

// Texture coordinates of a rect's unit square (u right, v up) for an image region from uv0
// (bottom-left) to uv1 (top-right): textures keep row 0 at the bottom.
ImVec2 uvAt(const ImVec2& uv0, const ImVec2& uv1, float u, float v) {
    return ImVec2(uv0.x + (uv1.x - uv0.x) * u, uv0.y + (uv1.y - uv0.y) * v);
}

struct Source {
    ImTextureID tex;
    ImVec2 uv0, uv1;
};

Source solid() {
    const ImVec2 white = UiFonts::atlas().TexUvWhitePixel;
    return {CanvasPainter::fontAtlasId(), white, white};
}

// The rect shrunk, centred, to the sprite's aspect.
Rect fitAspect(const Rect& r, Vec2 size) {
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float s = std::min(r.width / size.x, r.height / size.y);
    const float w = size.x * s, h = size.y * s;
    return Rect{r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

// A textured rect, or the part of it a horizontal fill leaves.
void quad(ImDrawList& out, const Mapper& map, const Rect& r, ImTextureID tex, ImVec2 uv0, ImVec2 uv1,
          ImU32 col, float u0 = 0.0f, float u1 = 1.0f) {
    auto at = [&](float u, float v) { return map({r.x + r.width * u, r.y + r.height * v}); };
    out.AddImageQuad(tex, at(u0, 1), at(u1, 1), at(u1, 0), at(u0, 0), uvAt(uv0, uv1, u0, 1),
                     uvAt(uv0, uv1, u1, 1), uvAt(uv0, uv1, u1, 0), uvAt(uv0, uv1, u0, 0), col);
}

// Where a ray from `c` (inside or on the unit square) leaves the square.
Vec2 rayExit(Vec2 c, float deg) {
    const float a = glm::radians(deg);
    const Vec2 d(std::cos(a), std::sin(a));
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    return glm::clamp(c + d * t, Vec2(0.0f), Vec2(1.0f));
}

// A half-disc sweep around the middle of the origin edge (bottom, left, top, right), as a fan
// over the part of the rect it has covered.
void radial180(ImDrawList& out, const Mapper& map, const Rect& r, ImTextureID tex, ImVec2 uv0, ImVec2 uv1,
               ImU32 col, int origin, bool clockwise, float amount) {
    static const Vec2 centres[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
    static const float starts[4] = {180.0f, 90.0f, 0.0f, -90.0f};  // clockwise start of each origin
    const int o = std::clamp(origin, 0, 3);
    const Vec2 c = centres[o];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float start = clockwise ? starts[o] : starts[o] - 180.0f;
    const float sweep = 180.0f * amount;
    if (sweep <= 0.0f) return;

    std::vector<std::pair<float, Vec2>> rim;  // (progress in degrees, point)
    rim.emplace_back(0.0f, rayExit(c, start));
    for (Vec2 k : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        if (k == c || (k - c).x * (k - c).x + (k - c).y * (k - c).y < 1e-12f) continue;
        const float ang = glm::degrees(std::atan2(k.y - c.y, k.x - c.x));
        float d = std::fmod((ang - start) * dir, 360.0f);
        if (d < 0) d += 360.0f;
        if (d > 1e-3f && d < sweep - 1e-3f) rim.emplace_back(d, k);
    }
    rim.emplace_back(sweep, rayExit(c, start + dir * sweep));
    std::sort(rim.begin(), rim.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const bool push = tex != out._CmdHeader.TextureId;
    if (push) out.PushTextureID(tex);
    const int n = static_cast<int>(rim.size());
    out.PrimReserve((n - 1) * 3, n + 1);
    const ImDrawIdx base = static_cast<ImDrawIdx>(out._VtxCurrentIdx);
    auto vtx = [&](Vec2 u) {
        out.PrimWriteVtx(map({r.x + r.width * u.x, r.y + r.height * u.y}), uvAt(uv0, uv1, u.x, u.y), col);
    };
    vtx(c);
    for (const auto& p : rim) vtx(p.second);
    for (int i = 0; i < n - 1; ++i) {
        out.PrimWriteIdx(base);
        out.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        out.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
    if (push) out.PopTextureID();
}

void paintImage(ImDrawList& out, const Mapper& map, const Image& img, const UiDrawItem& item) {
    const ImU32 col = packColor(item.color);
    Source src = solid();
    Rect rect = item.rect;
    if (img.sprite && img.sprite->texture) {
        const Rect uv = img.sprite->uvRect();
        src = {CanvasPainter::textureId(img.sprite->texture.get()), ImVec2(uv.x, uv.y),
               ImVec2(uv.x + uv.width, uv.y + uv.height)};
        if (img.preserveAspect) rect = fitAspect(rect, img.sprite->size());
    }
    const float f = img.fillAmount();
    switch (img.fillMethod) {
        case Image::FillMethod::None:
            quad(out, map, rect, src.tex, src.uv0, src.uv1, col);
            break;
        case Image::FillMethod::Horizontal:
            if (f <= 0.0f) break;
            if (img.fillOrigin == 1)
                quad(out, map, rect, src.tex, src.uv0, src.uv1, col, 1.0f - f, 1.0f);
            else
                quad(out, map, rect, src.tex, src.uv0, src.uv1, col, 0.0f, f);
            break;
        case Image::FillMethod::Radial180:
            radial180(out, map, rect, src.tex, src.uv0, src.uv1, col, img.fillOrigin, img.clockwise, f);
            break;
    }
}

void paintRawImage(ImDrawList& out, const Mapper& map, const RawImage& raw, const UiDrawItem& item) {
    const ImU32 col = packColor(item.color);
    // Without a texture a raw image is a plain white (tinted) rect.
    Source src = solid();
    if (raw.texture) {
        const Rect& uv = raw.uvRect;
        src = {CanvasPainter::textureId(raw.texture.get()), ImVec2(uv.x, uv.y),
               ImVec2(uv.x + uv.width, uv.y + uv.height)};
    }
    quad(out, map, item.rect, src.tex, src.uv0, src.uv1, col);
}

void paintText(ImDrawList& out, const Mapper& map, const Text& text, const UiDrawItem& item) {
    const TextLayout& layout = text.layout();
    const ImTextureID tex = CanvasPainter::fontAtlasId();
    auto glyph = [&](const TextLayout::Glyph& g, Vec2 shift, ImU32 col) {
        const Vec2 tl = text.boxToLocal({g.x0, g.y0}) + shift, br = text.boxToLocal({g.x1, g.y1}) + shift;
        out.AddImageQuad(tex, map({tl.x, tl.y}), map({br.x, tl.y}), map({br.x, br.y}), map({tl.x, br.y}),
                         ImVec2(g.u0, g.v0), ImVec2(g.u1, g.v0), ImVec2(g.u1, g.v1), ImVec2(g.u0, g.v1), col);
    };
    // The rim is the glyph stamped around itself, all rims first so that no rim covers a
    // neighbouring glyph.
    if (text.outlineWidth > 0.0f && text.outlineColor.a > 0.0f) {
        const float w = text.outlineWidth, d = w * 0.7071f;
        const Vec2 shifts[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {d, -d}, {-d, d}, {-d, -d}};
        for (const auto& g : layout.glyphs()) {
            Vec4 c = text.outlineColor;
            c.a *= g.color.a * item.groupAlpha;
            if (c.a <= 0.0f) continue;
            for (const Vec2& s : shifts) glyph(g, s, packColor(c));
        }
    }
    for (const auto& g : layout.glyphs()) {
        Vec4 c = g.color;
        c.a *= item.groupAlpha;
        if (c.a <= 0.0f) continue;
        glyph(g, Vec2(0.0f), packColor(c));
    }
}

}  // namespace

ImTextureID CanvasPainter::fontAtlasId() {
    return &UiFonts::atlas();
}

void CanvasPainter::paint(const UiCanvasDraw& canvas, float screenHeight, ImDrawList& out) {
    ImDrawListSharedData& data = sharedData();
    data.TexUvWhitePixel = UiFonts::atlas().TexUvWhitePixel;
    // Large canvases (a full-screen text) pass 64k vertices; the renderers honour the offsets.
    data.InitialFlags = ImDrawListFlags_AllowVtxOffset;
    out._Data = &data;
    out._ResetForNewFrame();
    const float big = 1e7f;
    out.PushClipRect(ImVec2(-big, -big), ImVec2(big, big));
    out.PushTextureID(fontAtlasId());
    for (const UiDrawItem& item : canvas.items) {
        Graphic* g = item.graphic.get();
        if (!g || item.groupAlpha <= 0.0f) continue;
        // A transparent image still takes the pointer but draws nothing; rich text may colour its
        // glyphs with alphas of their own.
        if (item.color.a <= 0.0f && !dynamic_cast<Text*>(g)) continue;
        const Mapper map{canvas.worldToCanvas * item.localToWorld, !canvas.worldSpace, screenHeight};
        if (item.clip) {
            const Rect& c = *item.clip;
            if (canvas.worldSpace)
                out.PushClipRect(ImVec2(c.x, c.y), ImVec2(c.x + c.width, c.y + c.height));
            else
                out.PushClipRect(ImVec2(c.x, screenHeight - c.y - c.height),
                                 ImVec2(c.x + c.width, screenHeight - c.y));
        }
        if (auto* img = dynamic_cast<Image*>(g))
            paintImage(out, map, *img, item);
        else if (auto* raw = dynamic_cast<RawImage*>(g))
            paintRawImage(out, map, *raw, item);
        else if (auto* text = dynamic_cast<Text*>(g))
            paintText(out, map, *text, item);
        if (item.clip) out.PopClipRect();
    }
    out.PopTextureID();
    out.PopClipRect();
}

}  // namespace engine
