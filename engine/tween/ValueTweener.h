#pragma once
// A tween of any value reached through a getter and a setter: floats, vectors, colours. The value
// type needs +, - and * by a scalar; vectors are recognised by their x/y/z/w members.
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tween/TweenNode.h"

namespace engine::tw::detail {

template <class T>
T lerpValue(const T& a, const T& b, double u) {
    // a*(1-u) + b*u lands exactly on b at u == 1 and on a at u == 0.
    if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<T>(a * (1 - u) + b * u);
    } else {
        using S = std::decay_t<decltype(a.x)>;
        const S w = static_cast<S>(u);
        return a * (S(1) - w) + b * w;
    }
}

template <class T>
double valueDistance(const T& a, const T& b) {
    if constexpr (std::is_arithmetic_v<T>) {
        return std::fabs(static_cast<double>(b) - static_cast<double>(a));
    } else {
        const T d = b - a;
        double sq = static_cast<double>(d.x) * d.x;
        if constexpr (requires { d.y; }) sq += static_cast<double>(d.y) * d.y;
        if constexpr (requires { d.z; }) sq += static_cast<double>(d.z) * d.z;
        if constexpr (requires { d.w; }) sq += static_cast<double>(d.w) * d.w;
        return std::sqrt(sq);
    }
}

template <class T>
T scaleValue(const T& v, double k) {
    if constexpr (std::is_arithmetic_v<T>) {
        return static_cast<T>(v * k);
    } else {
        using S = std::decay_t<decltype(v.x)>;
        return v * static_cast<S>(k);
    }
}

// Fixes the duration of a speed-based tween from the distance it has to cover.
inline void fixSpeedBasedDuration(TweenNode& n, double distance) {
    if (!n.isSpeedBased) return;
    const double speed = n.duration;
    n.duration = speed > 0 ? distance / speed : 0.0;
    n.isSpeedBased = false;
}

template <class T>
class ValueTweener final : public TweenNode {
public:
    ValueTweener(std::function<T()> getter, std::function<void(const T&)> setter, T end, double seconds)
        : get_(std::move(getter)), set_(std::move(setter)), endArg_(std::move(end)) {
        duration = seconds;
    }

protected:
    void capture() override {
        start_ = get_ ? get_() : T{};
        end_ = isRelative ? start_ + endArg_ : endArg_;
        fixSpeedBasedDuration(*this, valueDistance(start_, end_));
    }
    void apply(double u, int64_t cycle) override {
        if (!set_) return;
        if (loopType == LoopType::Incremental && cycle > 0) {
            const T offset = scaleValue(end_ - start_, static_cast<double>(cycle));
            set_(lerpValue(start_ + offset, end_ + offset, u));
        } else {
            set_(lerpValue(start_, end_, u));
        }
    }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T endArg_;
    T start_{};
    T end_{};
};

}  // namespace engine::tw::detail
