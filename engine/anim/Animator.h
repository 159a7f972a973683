#pragma once
// Plays an AnimatorController on its object. Requests (play, crossFade) take effect in the
// Animation phase; the last request per layer in a frame wins; until then queries return the
// previous state. Each frame, in that phase, an active and enabled animator applies its requests,
// advances on its clock and writes the blended pose onto its object and named children.
// A missing state name logs a warning and changes nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorStateMachine.h"
#include "engine/anim/AnimatorUpdateMode.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    static uint32_t stringToHash(std::string_view s) { return AnimatorStateMachine::stringToHash(s); }

    // Starts each layer's entry state.
    void setController(std::shared_ptr<const AnimatorController> c);
    const std::shared_ptr<const AnimatorController>& controller() const { return machine_.controller(); }

    // Does not restart a state that is already current on its layer (layer -1: the first layer
    // that has the state).
    void play(const std::string& state, int layer = -1) { machine_.play(state, layer); }
    // Restarts the state at the given normalised time.
    void play(const std::string& state, int layer, double normalizedTime) {
        machine_.play(state, layer, normalizedTime);
    }
    // Switches the logical state in the Animation phase; only the pose blends over `seconds`.
    void crossFade(const std::string& state, double seconds, int layer = 0) {
        machine_.crossFade(state, seconds, layer);
    }

    void setFloat(const std::string& name, float v) { machine_.setFloat(name, v); }
    float getFloat(const std::string& name) const { return machine_.getFloat(name); }
    void setBool(const std::string& name, bool v) { machine_.setBool(name, v); }
    bool getBool(const std::string& name) const { return machine_.getBool(name); }
    void setLayerWeight(int layer, float w) { machine_.setLayerWeight(layer, w); }
    float layerWeight(int layer) const { return machine_.layerWeight(layer); }
    int layerIndex(const std::string& name) const { return machine_.layerIndex(name); }
    int layerCount() const { return machine_.layerCount(); }
    // 0 scrubs: time moves only through play(name, layer, t).
    void setSpeed(float s) { machine_.setSpeed(s); }
    float speed() const { return machine_.speed(); }
    AnimatorUpdateMode updateMode() const { return mode_; }
    void setUpdateMode(AnimatorUpdateMode m) { mode_ = m; }
    // Accepted for compatibility; poses never move the object through root motion.
    bool applyRootMotion = false;

    AnimatorStateInfo currentState(int layer) const { return machine_.currentState(layer); }

    // Engine-internal: one Animation phase for every animator, in creation order.
    static void stepAll();

private:
    void step();
    void applyPose();
    float restValue(const PoseKey& k);
    float readValue(const PoseKey& k) const;
    void writeValue(const PoseKey& k, float v);

    AnimatorStateMachine machine_;
    AnimatorUpdateMode mode_ = AnimatorUpdateMode::Scaled;
    std::vector<std::pair<PoseKey, float>> rest_;  // values before the animator first touched them
};

}  // namespace engine
