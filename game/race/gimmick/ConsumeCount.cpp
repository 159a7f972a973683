#include "game/race/gimmick/ConsumeCount.h"

#include <cmath>

namespace game::race {

namespace {
// Nearest integer, halves to the even neighbour (independent of the FPU rounding mode).
double RoundHalfEven(double v) {
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5) return f + 1.0;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}
}  // namespace

// Working in whole hundredths keeps float error out of the truncation: 0.9 / 0.3 as raw floats
// falls just under 3, while 90 / 30 gives 3. The negated tests also turn NaN into 0.
int MaxConsumeCount(float length, float step) {
    const double num = RoundHalfEven(static_cast<double>(length) * 100.0);
    const double den = RoundHalfEven(static_cast<double>(step) * 100.0);
    if (!(den > 0.0) || !(num > 0.0)) return 0;
    return static_cast<int>(std::trunc(num / den));
}

}  // namespace game::race
