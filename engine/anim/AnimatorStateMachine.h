#pragma once
// The logic of an Animator, apart from any object: current state per layer, parameters, queued
// play/cross-fade requests and normalised time. The Animator component drives it in the Animation
// phase and applies the pose it evaluates.
//
// Timing: requests queue until apply(); the last request per layer wins. A state that becomes
// current in a frame starts advancing in the next one, so a 0.5-s state played in frame k reaches
// normalised time 1 in frame k+30.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/Pose.h"

namespace engine {

class AnimatorStateMachine {
public:
    static uint32_t stringToHash(std::string_view s);

    // Starts every layer's entry state at once (empty controller: nothing plays).
    void setController(std::shared_ptr<const AnimatorController> c);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // layer -1: the first layer that has the state.
    void play(const std::string& state, int layer = -1);
    void play(const std::string& state, int layer, double normalizedTime);
    void crossFade(const std::string& state, double seconds, int layer = 0);

    void setFloat(const std::string& name, float v);
    float getFloat(const std::string& name) const;
    void setBool(const std::string& name, bool v);
    bool getBool(const std::string& name) const;
    void setLayerWeight(int layer, float w);
    float layerWeight(int layer) const;
    int layerIndex(const std::string& name) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    void setSpeed(float s) { speed_ = s; }
    float speed() const { return speed_; }

    AnimatorStateInfo currentState(int layer) const;
    bool hasPendingRequests() const { return !requests_.empty(); }

    // The Animation phase: apply queued requests, then advance the states that were already current.
    void apply();
    void advance(double dt);
    // The blended pose of all layers; keys missing somewhere stand at rest(key) there.
    Pose evaluate(const std::function<float(const PoseKey&)>& rest) const;

private:
    struct Playing {
        int state = -1;
        double normalizedTime = 0;
    };
    struct Layer {
        Playing current;
        std::optional<Playing> fadeFrom;
        double fadeDuration = 0, fadeElapsed = 0;
        bool fresh = true;  // became current this frame: no advance until the next
        float weight = 1;
    };
    struct Request {
        int layer;
        int state;
        std::optional<double> normalizedTime;  // none: keep playing if already current
        double fade = 0;
    };

    bool resolve(const std::string& state, int layer, int& outLayer, int& outState) const;
    void queue(Request r);
    void samplePlaying(const AnimLayerDef& def, const Playing& p, Pose& out) const;
    double stateRate(const AnimStateDef& s) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Layer> layers_;
    std::vector<Request> requests_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
    float speed_ = 1.0f;
};

}  // namespace engine
