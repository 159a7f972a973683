#pragma once
// A jump of a transform: with u the eased progress and f = frac(u * numJumps), the position is
// lerp(start, end, u) + up * power * 4 f (1 - f). The arc ends on the end point. Local jumps
// move the local position and arc along the parent's +y.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenNode.h"

namespace engine::tw::detail {

class JumpTweener final : public TweenNode {
public:
    JumpTweener(Ref<Transform> target, Vec3 end, float power, int numJumps, double seconds, bool local);

protected:
    void capture() override;
    void apply(double u, int64_t cycle) override;

private:
    Ref<Transform> tr_;
    Vec3 endArg_;
    float power_;
    int jumps_;
    bool local_;
    Vec3 start_{0.0f, 0.0f, 0.0f};
    Vec3 end_{0.0f, 0.0f, 0.0f};
};

}  // namespace engine::tw::detail
