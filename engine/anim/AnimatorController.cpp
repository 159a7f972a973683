/*
 * Looks up states by name with a linear search, where the first match wins, and fills a
 * controller's layers and parameters.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

const AnimStateDef* AnimLayerDef::find(const std::string& state) const {
    const int i = indexOf(state);
    return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

int AnimLayerDef::indexOf(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// The reference points into a vector, so another addLayer call may invalidate it; finish one layer
// before adding the next.
AnimLayerDef& AnimatorController::addLayer(std::string name, float defaultWeight) {
    layers_.push_back(AnimLayerDef{std::move(name), defaultWeight, {}, {}});
    return layers_.back();
}

// Adding a name again replaces its default value.
AnimatorController& AnimatorController::addFloat(std::string name, float value) {
    floats_[std::move(name)] = value;
    return *this;
}

AnimatorController& AnimatorController::addBool(std::string name, bool value) {
    bools_[std::move(name)] = value;
    return *this;
}

}  // namespace engine
