/*
 * Collects key curves and pose functions and samples them into a Pose, curves first, so the
 * functions receive a pose the curves have already filled.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip& AnimationClip::curve(std::string path, AnimProperty p, std::vector<Key> keys, Interp interp) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
    // An empty curve is dropped because sample reads the first and last key unchecked.
    if (!keys.empty()) curves_.push_back(Curve{std::move(path), p, std::move(keys), interp});
    return *this;
}

AnimationClip& AnimationClip::pose(PoseFn fn) {
    if (fn) poses_.push_back(std::move(fn));
    return *this;
}

void AnimationClip::sample(float t, Pose& out) const {
    for (const auto& c : curves_) {
        const auto& k = c.keys;
        float v = k.back().value;
        if (t <= k.front().t) {
            v = k.front().value;
        } else {
            for (size_t i = 1; i < k.size(); ++i) {
                // Keys (0, 0) and (1, 10) at t = 0.25 give 2.5 when linear; Smooth turns u into
                // 0.15625, giving 1.5625.
                if (t > k[i].t) continue;
                const float span = k[i].t - k[i - 1].t;
                float u = span > 0 ? (t - k[i - 1].t) / span : 1.0f;
                if (c.interp == Interp::Smooth) u = u * u * (3 - 2 * u);
                v = k[i - 1].value + (k[i].value - k[i - 1].value) * u;
                break;
            }
        }
        out.set(c.path, c.property, v);
    }
    for (const auto& fn : poses_) fn(t, out);
}

}  // namespace engine
