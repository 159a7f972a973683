#include "game/content/race/RaceSprites.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Resources.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "game/race/scene/InGameRaceScene.h"

namespace game::content::race {

namespace {

constexpr int Size = 128;

// A disc filling the square: `fill` inside, `rim` on the outer `rimWidth` pixels, with edges
// smoothed over a pixel so that the circle reads round at any scale.
std::shared_ptr<engine::Sprite> Disc(engine::Vec4 fill, engine::Vec4 rim, float rimWidth) {
    auto tex = std::make_shared<engine::Texture>(Size, Size, engine::Vec4(0.0f));
    const float r = Size / 2.0f;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            const float inside = std::clamp(r - d, 0.0f, 1.0f);
            if (inside <= 0.0f) continue;
            const float onRim = std::clamp(d - (r - rimWidth) + 0.5f, 0.0f, 1.0f);
            engine::Vec4 c = glm::mix(fill, rim, onRim);
            c.a *= inside;
            tex->setPixel(x, y, c);
        }
    return std::make_shared<engine::Sprite>(tex);
}

}  // namespace

void RaceSprites::Register() {
    engine::Resources::add<engine::Sprite>(game::race::JoystickBaseSprite, [] {
        return Disc({0.1f, 0.12f, 0.2f, 0.25f}, {1.0f, 1.0f, 1.0f, 0.8f}, 6.0f);
    });
    engine::Resources::add<engine::Sprite>(game::race::JoystickKnobSprite, [] {
        return Disc({1.0f, 1.0f, 1.0f, 0.92f}, {0.55f, 0.6f, 0.72f, 0.95f}, 5.0f);
    });
}

}  // namespace game::content::race
