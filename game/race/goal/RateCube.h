#pragma once
// One multiplier cube of the goal machine's row: its colour (the materials repeat every five
// cubes), its multiplier and the label showing it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class Text;
}  // namespace engine

class RateCube : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Ref<engine::Text> _rateText;
    float Rate = 1.0f;

    // Material "Materials/RateCube/RateCube{index mod 5}", Rate = 1 + "normal_goal_rate_interval"
    // x index, and the label.
    void Init(int index);

    // "×" and the rate with one decimal: a decimal point whatever the locale, and a half (read
    // to seven significant digits, so 1.25 and 1.15 are halves) rounded away from zero.
    static std::string RateLabel(float rate);
};
