/*
 * Moves a transform between two points with parabolic hops added on y. capture() fixes both ends
 * and must run before apply(), which works out the whole position from them on each call.
 */
#include "engine/tween/JumpTweener.h"

#include <cmath>

#include "engine/tween/ValueTweener.h"

namespace engine::tw::detail {

JumpTweener::JumpTweener(Ref<Transform> target, Vec3 end, float power, int numJumps, double seconds,
                         bool local)
    : tr_(target), endArg_(end), power_(power), jumps_(numJumps < 0 ? 0 : numJumps), local_(local) {
    duration = seconds;
}

void JumpTweener::capture() {
    Transform* t = tr_.get();
    start_ = t ? (local_ ? t->localPosition() : t->position()) : kVec3Zero;
    end_ = isRelative ? start_ + endArg_ : endArg_;
    // The straight-line distance is passed; the height of the arcs does not count.
    fixSpeedBasedDuration(*this, valueDistance(start_, end_));
}

void JumpTweener::apply(double u, int64_t cycle) {
    Transform* t = tr_.get();
    if (!t) return;
    Vec3 a = start_, b = end_;
    if (loopType == LoopType::Incremental && cycle > 0) {
        const Vec3 offset = (end_ - start_) * static_cast<float>(cycle);
        a += offset;
        b += offset;
    }
    Vec3 p = lerpValue(a, b, u);
    // With 2 jumps, u = 0.25 gives f = 0.5, the top of the first arc at full power. At u = 1 x is
    // whole, so f and the added height are 0. With 0 jumps only the lerp remains.
    const double x = u * jumps_;
    const double f = x - std::floor(x);
    p.y += static_cast<float>(power_ * 4.0 * f * (1.0 - f));
    if (local_)
        t->setLocalPosition(p);
    else
        t->setPosition(p);
}

}  // namespace engine::tw::detail
