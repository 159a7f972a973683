#pragma once
// A sprite (or a plain colour when it has none), optionally filled partially: Horizontal fills
// from the left (fillOrigin 0) or right (1); Radial180 sweeps a half circle around the bottom
// centre (fillOrigin 0), clockwise unless `clockwise` is false.
#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/ui/graphics/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Radial180 };

    std::shared_ptr<Sprite> sprite;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool clockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float f) { fillAmount_ = f < 0 ? 0 : f > 1 ? 1 : f; }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
