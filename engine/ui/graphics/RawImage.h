#pragma once
// A texture shown as it is (for example a render texture of the skin preview: a RenderTexture
// is a Texture whose pixels live on the GPU).
#include <memory>

#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
