#pragma once
// A pose: animated property values keyed by a child path ("" is the animator's own object) and a
// property. Clips write poses; the animator blends them (cross-fades, layers) and applies them.
#include <string>
#include <vector>

namespace engine {

enum class AnimProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    EulerX,
    EulerY,
    EulerZ,
    Alpha
};

struct PoseKey {
    std::string path;
    AnimProperty property = AnimProperty::PositionX;
    bool operator==(const PoseKey&) const = default;
};

class Pose {
public:
    struct Entry {
        PoseKey key;
        float value;
    };

    void set(const std::string& path, AnimProperty p, float v);
    const float* find(const PoseKey& k) const;
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    // Cross-fade: moves this pose toward `other` by weight w. Keys on either side are blended; a key
    // missing on one side stands at rest(key) there.
    template <class Rest>
    void blendToward(const Pose& other, float w, Rest&& rest) {
        for (auto& e : entries_) {
            const float* o = other.find(e.key);
            e.value = mix(e.value, o ? *o : rest(e.key), w);
        }
        for (const auto& o : other.entries_)
            if (!find(o.key)) entries_.push_back(Entry{o.key, mix(rest(o.key), o.value, w)});
    }

    // Layering: only the keys of `upper` change, each from its value here (or at rest) by weight w.
    template <class Rest>
    void overlay(const Pose& upper, float w, Rest&& rest) {
        for (const auto& o : upper.entries_) {
            const float* here = find(o.key);
            set(o.key.path, o.key.property, mix(here ? *here : rest(o.key), o.value, w));
        }
    }

    // Exact at the ends, so a finished fade or a full-weight layer shows the clip's own values.
    static float mix(float a, float b, float w) { return w <= 0 ? a : w >= 1 ? b : a + (b - a) * w; }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
