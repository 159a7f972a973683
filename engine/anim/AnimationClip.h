#pragma once
// What a state shows, as a function of its time within one pass (0..1): code-defined poses over
// named child transforms, and/or property curves (scale, position, Euler, alpha) for UI.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Pose.h"

namespace engine {

class AnimationClip {
public:
    enum class Interp { Linear, Smooth };
    struct Key {
        float t;  // 0..1 within the pass
        float value;
    };
    using PoseFn = std::function<void(float t01, Pose& out)>;

    explicit AnimationClip(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // Keys are sorted by t on insertion; outside the first/last key the end value holds.
    AnimationClip& curve(std::string path, AnimProperty p, std::vector<Key> keys,
                         Interp interp = Interp::Linear);
    AnimationClip& pose(PoseFn fn);

    void sample(float t01, Pose& out) const;

private:
    struct Curve {
        std::string path;
        AnimProperty property;
        std::vector<Key> keys;
        Interp interp;
    };
    std::string name_;
    std::vector<Curve> curves_;
    std::vector<PoseFn> poses_;
};

}  // namespace engine
