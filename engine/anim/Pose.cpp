/*
 * Keeps a pose as a flat list scanned linearly; set overwrites a key already present, so no key
 * gets a second entry.
 */
#include "engine/anim/Pose.h"

namespace engine {

void Pose::set(const std::string& path, AnimProperty p, float v) {
    for (auto& e : entries_)
        if (e.key.property == p && e.key.path == path) {
            e.value = v;
            return;
        }
    entries_.push_back(Entry{PoseKey{path, p}, v});
}

const float* Pose::find(const PoseKey& k) const {
    for (const auto& e : entries_)
        if (e.key == k) return &e.value;
    return nullptr;
}

}  // namespace engine
