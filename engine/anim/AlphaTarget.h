#pragma once

namespace engine {

// A component whose alpha an animation clip may drive (UI groups and images implement it).
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float animatedAlpha() const = 0;
    virtual void setAnimatedAlpha(float a) = 0;
};

}  // namespace engine
