#pragma once
// Easing curves: progress in [0, 1] -> eased progress, 0 -> 0 and 1 -> 1 exactly. InBack dips
// below 0 near the start (overshoot 1.70158).
namespace engine::tw {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default for tweens
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    OutQuart,
    InExpo,
    OutExpo,
    InBack,
};

double applyEase(Ease e, double t);

}  // namespace engine::tw
