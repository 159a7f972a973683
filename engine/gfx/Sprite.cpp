/*
 * Builds sprites over a texture and turns their pixel rectangle into texture coordinates, so x =
 * 32 in a 128-pixel-wide texture becomes 0.25.
 */
#include "engine/gfx/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> tex) : texture(std::move(tex)) {
    if (texture)
        rect = Rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

Sprite::Sprite(std::shared_ptr<Texture> tex, Rect r, Vec2 p) : texture(std::move(tex)), rect(r), pivot(p) {}

Rect Sprite::uvRect() const {
    // A zero-sized texture takes the fallback too, avoiding a division by zero.
    if (!texture || texture->width() == 0 || texture->height() == 0) return Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    return Rect{rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace engine
