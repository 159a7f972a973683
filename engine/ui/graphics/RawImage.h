#pragma once
// A texture shown as it is (for example a render texture of the skin preview).
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {

class Texture;

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
