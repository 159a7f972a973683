/*
 * Supplies the two default faces as function-local statics, each built on first request and shared
 * by reference afterwards.
 */
#include "engine/gfx/Font.h"

namespace engine {

const Font& Font::defaultRegular() {
    static const Font f{"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false};
    return f;
}

const Font& Font::defaultBold() {
    static const Font f{"DejaVu Sans Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", true};
    return f;
}

}  // namespace engine
