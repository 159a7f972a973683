#pragma once
// Draws simple shapes into a square RGBA texture for code-made sprites (thumbnails, dots,
// icons). Coordinates are texture pixels with the origin at the bottom left, as Texture rows are;
// edges are smoothed by 4 x 4 samples a pixel and each shape is laid over what is there.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace game::content {

class PixelPainter {
public:
    // A transparent size x size image.
    explicit PixelPainter(int size);

    void Disc(engine::Vec2 centre, float radius, engine::Vec4 color);
    // A rectangle from `min` to `max` with corners rounded by `radius`.
    void Box(engine::Vec2 min, engine::Vec2 max, float radius, engine::Vec4 color);
    void Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec4 color);
    // An elliptic band `thickness` wide around the ellipse of the given radii.
    void EllipseBand(engine::Vec2 centre, engine::Vec2 radii, float thickness, engine::Vec4 color);

    std::shared_ptr<engine::Texture> texture() const { return texture_; }
    std::shared_ptr<engine::Sprite> sprite() const { return std::make_shared<engine::Sprite>(texture_); }

private:
    // Lays `color` over the pixels of [min, max] by the share of their samples `inside` takes.
    void Fill(engine::Vec2 min, engine::Vec2 max, const std::function<bool(engine::Vec2)>& inside,
              engine::Vec4 color);

    std::shared_ptr<engine::Texture> texture_;
};

}  // namespace game::content
