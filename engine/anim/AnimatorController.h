#pragma once
// A controller asset: layers of states, parameters and an entry state per layer. Built in code and
// registered under a resource path; animators share it read-only.
//
//   auto c = std::make_shared<AnimatorController>("Popup");
//   auto& base = c->addLayer("Base Layer");
//   base.addState("Show", showClip, 0.5, false);
//   base.addState("Hide", hideClip, 0.5, false);
//   base.entry = "Show";
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

struct AnimStateDef {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: the state shows nothing
    double length = 1.0;                        // seconds of one pass at speed 1
    bool loop = false;
    float speed = 1.0f;
    std::string speedParameter;  // optional float parameter multiplying the speed ("PanicSpeed")
};

struct AnimLayerDef {
    std::string name;
    float defaultWeight = 1.0f;
    std::vector<AnimStateDef> states;
    std::string entry;  // the first state when empty

    AnimLayerDef& addState(AnimStateDef s) {
        states.push_back(std::move(s));
        return *this;
    }
    AnimLayerDef& addState(std::string name, std::shared_ptr<const AnimationClip> clip, double length,
                           bool loop, float speed = 1.0f, std::string speedParameter = {}) {
        return addState(
            AnimStateDef{std::move(name), std::move(clip), length, loop, speed, std::move(speedParameter)});
    }
    const AnimStateDef* find(const std::string& state) const;
    int indexOf(const std::string& state) const;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // The first layer's weight is always treated as 1.
    AnimLayerDef& addLayer(std::string name, float defaultWeight = 1.0f);
    AnimatorController& addFloat(std::string name, float value = 0.0f);
    AnimatorController& addBool(std::string name, bool value = false);

    const std::vector<AnimLayerDef>& layers() const { return layers_; }
    std::vector<AnimLayerDef>& layers() { return layers_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, bool>& bools() const { return bools_; }

private:
    std::string name_;
    std::vector<AnimLayerDef> layers_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
};

}  // namespace engine
