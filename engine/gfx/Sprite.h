#pragma once
// A rectangle of a texture as the UI draws it. `rect` is in texture pixels with a bottom-left
// origin (as Texture rows are); `pivot` is normalised within the rect; `border` (left, bottom,
// right, top, in pixels) marks the edges a sliced image keeps unscaled.
#include <memory>

#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"

namespace engine {

class Sprite {
public:
    Sprite() = default;
    // The whole texture (an empty rect when the texture is null).
    explicit Sprite(std::shared_ptr<Texture> texture);
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = Vec2(0.5f));

    std::shared_ptr<Texture> texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    Vec4 border{0.0f};
    float pixelsPerUnit = 100.0f;

    // rect in 0..1 texture coordinates; the unit rect without a texture (a plain colour).
    Rect uvRect() const;
    Vec2 size() const { return {rect.width, rect.height}; }
};

}  // namespace engine
