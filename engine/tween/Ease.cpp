/*
 * Turns linear progress into eased progress with a stateless switch that evaluates one closed
 * formula per curve.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine::tw {

double applyEase(Ease e, double t) {
    // The ends are pinned so that every curve lands exactly on 0 and 1.
    if (t <= 0) return 0.0;
    if (t >= 1) return 1.0;
    constexpr double pi = std::numbers::pi;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5: t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875, the mirror
            // of 0.125 at t = 0.25.
            return t < 0.5 ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::OutSine:
            return std::sin(t * pi / 2);
        case Ease::InOutSine:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::OutQuart: {
            const double r = 1 - t;
            return 1 - r * r * r * r;
        }
        case Ease::InExpo:
            // The formula leaves 2^-10 at t = 0; the early return above hides that residue.
            return std::pow(2.0, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0, -10 * t);
        case Ease::InBack: {
            constexpr double c1 = 1.70158;
            constexpr double c3 = c1 + 1;
            return c3 * t * t * t - c1 * t * t;
        }
    }
    // Reached only by a value outside the enumerators, which then acts as Linear.
    return t;
}

}  // namespace engine::tw
