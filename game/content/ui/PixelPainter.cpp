/*
 * Rasterises each shape by turning it into a bounding box and a point-in-shape test, both handed
 * to one shared fill routine that measures coverage and blends. Later calls cover earlier ones, so
 * shapes must be drawn from back to front.
 */
#include "game/content/ui/PixelPainter.h"

#include <algorithm>
#include <cmath>

namespace game::content {

using engine::Vec2;
using engine::Vec4;

PixelPainter::PixelPainter(int size) : texture_(std::make_shared<engine::Texture>(size, size, Vec4(0.0f))) {}

void PixelPainter::Fill(Vec2 min, Vec2 max, const std::function<bool(Vec2)>& inside, Vec4 color) {
    constexpr int kSamples = 4;
    // Clipping to the texture lets a shape hang partly or wholly outside it; a range left empty
    // draws nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min.y)));
    const int x1 = std::min(texture_->width() - 1, static_cast<int>(std::ceil(max.x)));
    const int y1 = std::min(texture_->height() - 1, static_cast<int>(std::ceil(max.y)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec2 p{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                                 static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples};
                    if (inside(p)) ++hits;
                }
            if (hits == 0) continue;
            // Coverage scales the alpha: 8 of 16 samples at alpha 0.5 give 0.25. Two opaque shapes
            // that each cover half of a pixel therefore reach 0.75, not 1.
            const float a = color.a * static_cast<float>(hits) / (kSamples * kSamples);
            const Vec4 under = texture_->pixel(x, y);
            const float outA = a + under.a * (1.0f - a);
            Vec4 out(0.0f);
            // Colours are stored unpremultiplied, hence the division by outA; a clear colour over
            // a clear pixel would otherwise divide by zero.
            if (outA > 0.0f) {
                const engine::Vec3 rgb =
                    (engine::Vec3(color) * a + engine::Vec3(under) * under.a * (1.0f - a)) / outA;
                out = Vec4(rgb, outA);
            }
            texture_->setPixel(x, y, out);
        }
}

void PixelPainter::Disc(Vec2 c, float r, Vec4 color) {
    Fill(
        c - Vec2(r), c + Vec2(r), [&](Vec2 p) { return glm::length(p - c) <= r; }, color);
}

void PixelPainter::Box(Vec2 min, Vec2 max, float radius, Vec4 color) {
    // Capping the radius at half the shorter side keeps the clamp bounds below in order: a 10 x 4
    // box with radius 5 gets 2, which makes its short ends half circles.
    const float r = std::min({radius, (max.x - min.x) / 2, (max.y - min.y) / 2});
    Fill(
        min, max,
        [&](Vec2 p) {
            if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) return false;
            const Vec2 inner{std::clamp(p.x, min.x + r, max.x - r), std::clamp(p.y, min.y + r, max.y - r)};
            return glm::length(p - inner) <= r;
        },
        color);
}

void PixelPainter::Triangle(Vec2 a, Vec2 b, Vec2 c, Vec4 color) {
    auto edge = [](Vec2 p, Vec2 q, Vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    const float area = edge(a, b, c);
    Fill(
        glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)),
        [&](Vec2 p) {
            const float w0 = edge(b, c, p), w1 = edge(c, a, p), w2 = edge(a, b, p);
            // The sign of the area gives the winding, so corners may come in either order.
            return area >= 0 ? (w0 >= 0 && w1 >= 0 && w2 >= 0) : (w0 <= 0 && w1 <= 0 && w2 <= 0);
        },
        color);
}

void PixelPainter::EllipseBand(Vec2 c, Vec2 radii, float thickness, Vec4 color) {
    // The band straddles the ellipse: radii (10, 6) with thickness 4 run from (8, 4) to (12, 8).
    // The 0.01 floor keeps the inner radii positive for the division when the band is thicker than
    // the ellipse.
    const Vec2 outer = radii + Vec2(thickness / 2),
               inner = glm::max(radii - Vec2(thickness / 2), Vec2(0.01f));
    Fill(
        c - outer, c + outer,
        [&](Vec2 p) {
            const Vec2 d = p - c;
            const Vec2 o = d / outer, i = d / inner;
            return glm::dot(o, o) <= 1.0f && glm::dot(i, i) >= 1.0f;
        },
        color);
}

}  // namespace game::content
