/*
 * Tracks which state each controller layer is playing and turns that into one blended pose. Play
 * and cross-fade calls are only resolved and queued; apply makes them current, advance moves the
 * normalised times and fades, and evaluate reads the result without changing it. Within a frame
 * apply must run before advance, because the fresh mark it sets makes advance skip a new state's
 * first frame. layers_ is built in setController, parallel to the controller's layer list, so one
 * index serves both.
 */
#include "engine/anim/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

uint32_t AnimatorStateMachine::stringToHash(std::string_view s) {
    uint32_t h = 2166136261u;
    // Unsigned bytes keep characters above 127 from being sign-extended before the xor, which
    // would change the hash of non-ASCII names.
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

void AnimatorStateMachine::setController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    layers_.clear();
    // Queued requests hold layer and state indices into the old controller, so they cannot outlive
    // it.
    requests_.clear();
    floats_.clear();
    bools_.clear();
    if (!controller_) return;
    floats_ = controller_->floats();
    bools_ = controller_->bools();
    for (size_t i = 0; i < controller_->layers().size(); ++i) {
        const auto& def = controller_->layers()[i];
        Layer l;
        l.weight = i == 0 ? 1.0f : def.defaultWeight;
        // With no named entry the first state plays; -1 marks a layer with nothing to play, and
        // users of the index test for it.
        l.current.state = def.entry.empty() ? (def.states.empty() ? -1 : 0) : def.indexOf(def.entry);
        layers_.push_back(l);
    }
}

// Writes the out parameters only on success, so callers must check the result before reading them.
// With a negative layer the lowest-numbered layer that has the state is taken.
bool AnimatorStateMachine::resolve(const std::string& state, int layer, int& outLayer, int& outState) const {
    if (controller_) {
        const auto& ls = controller_->layers();
        for (int i = 0; i < static_cast<int>(ls.size()); ++i) {
            if (layer >= 0 && i != layer) continue;
            const int s = ls[static_cast<size_t>(i)].indexOf(state);
            if (s >= 0) {
                outLayer = i;
                outState = s;
                return true;
            }
        }
    }
    log::warn("anim: no state \"" + state + "\" on layer " + std::to_string(layer) +
              (controller_ ? " of controller " + controller_->name() : " (no controller)"));
    return false;
}

void AnimatorStateMachine::queue(Request r) {
    // The last request per layer in a frame wins.
    std::erase_if(requests_, [&](const Request& q) { return q.layer == r.layer; });
    requests_.push_back(r);
}

void AnimatorStateMachine::play(const std::string& state, int layer) {
    int l, s;
    // The empty time lets apply leave an already current state running, whereas an explicit time,
    // even 0, restarts it.
    if (resolve(state, layer, l, s)) queue(Request{l, s, std::nullopt, 0});
}

void AnimatorStateMachine::play(const std::string& state, int layer, double normalizedTime) {
    int l, s;
    if (resolve(state, layer, l, s)) queue(Request{l, s, normalizedTime, 0});
}

void AnimatorStateMachine::crossFade(const std::string& state, double seconds, int layer) {
    int l, s;
    // A zero or negative duration becomes 0, which apply turns into an immediate cut.
    if (resolve(state, layer, l, s)) queue(Request{l, s, std::nullopt, seconds > 0 ? seconds : 0});
}

void AnimatorStateMachine::setFloat(const std::string& name, float v) {
    // Only parameters declared by the controller exist in the map; an unknown name is reported,
    // not added.
    auto it = floats_.find(name);
    if (it == floats_.end()) {
        log::warn("anim: no float parameter \"" + name + "\"");
        return;
    }
    it->second = v;
}

float AnimatorStateMachine::getFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void AnimatorStateMachine::setBool(const std::string& name, bool v) {
    auto it = bools_.find(name);
    if (it == bools_.end()) {
        log::warn("anim: no bool parameter \"" + name + "\"");
        return;
    }
    it->second = v;
}

bool AnimatorStateMachine::getBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void AnimatorStateMachine::setLayerWeight(int layer, float w) {
    if (layer < 0 || layer >= layerCount()) return;
    layers_[static_cast<size_t>(layer)].weight = std::clamp(w, 0.0f, 1.0f);
}

float AnimatorStateMachine::layerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    // The base layer reads as full weight whatever setLayerWeight stored for it.
    return layer == 0 ? 1.0f : layers_[static_cast<size_t>(layer)].weight;
}

int AnimatorStateMachine::layerIndex(const std::string& name) const {
    if (!controller_) return -1;
    const auto& ls = controller_->layers();
    for (size_t i = 0; i < ls.size(); ++i)
        if (ls[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorStateInfo AnimatorStateMachine::currentState(int layer) const {
    AnimatorStateInfo info;
    // Without a controller there are no layers, so this test also guards the dereference below.
    // During a cross-fade the state reported is the incoming one.
    if (layer < 0 || layer >= layerCount()) return info;
    const auto& def = controller_->layers()[static_cast<size_t>(layer)];
    const auto& p = layers_[static_cast<size_t>(layer)].current;
    if (p.state < 0) return info;
    const auto& s = def.states[static_cast<size_t>(p.state)];
    info.name = s.name;
    info.hash = stringToHash(s.name);
    info.fullPathHash = stringToHash(def.name + "." + s.name);
    info.normalizedTime = p.normalizedTime;
    info.length = s.length;
    info.loop = s.loop;
    return info;
}

void AnimatorStateMachine::apply() {
    auto reqs = std::move(requests_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    requests_.clear();
    for (const auto& r : reqs) {
        if (r.layer >= layerCount()) continue;  // the controller changed since the request
        auto& l = layers_[static_cast<size_t>(r.layer)];
        // This covers cross-fades too, since their requests carry no time: fading to the current
        // state neither restarts it nor disturbs a running fade.
        if (!r.normalizedTime && l.current.state == r.state) continue;  // already current: keep playing
        // fadeFrom is set only together with a positive duration and a valid state, which lets
        // evaluate divide by the duration and advance index the state unchecked.
        if (r.fade > 0 && l.current.state >= 0) {
            l.fadeFrom = l.current;
            l.fadeDuration = r.fade;
            l.fadeElapsed = 0;
        } else {
            l.fadeFrom.reset();
        }
        l.current = Playing{r.state, r.normalizedTime.value_or(0.0)};
        l.fresh = true;
    }
}

double AnimatorStateMachine::stateRate(const AnimStateDef& s) const {
    double rate = static_cast<double>(speed_) * s.speed;
    // A speed parameter the controller does not declare reads as 0, which holds the state still.
    if (!s.speedParameter.empty()) rate *= getFloat(s.speedParameter);
    return rate;
}

void AnimatorStateMachine::advance(double dt) {
    if (!controller_) return;
    auto step = [&](const AnimStateDef& s, Playing& p) {
        // Guards the division below: a zero-length state is finished at once, or stays where it is
        // if it loops.
        if (s.length <= 0) {
            if (!s.loop) p.normalizedTime = 1;
            return;
        }
        // At rate 1 a 0.5 s state gains (1/60) / 0.5 = 1/30 per 60 Hz frame. A negative rate runs
        // it backwards, down to 0 if it does not loop.
        p.normalizedTime += dt * stateRate(s) / s.length;
        if (!s.loop) p.normalizedTime = std::clamp(p.normalizedTime, 0.0, 1.0);
    };
    for (size_t i = 0; i < layers_.size(); ++i) {
        auto& l = layers_[i];
        const auto& def = controller_->layers()[i];
        if (l.fresh) {
            l.fresh = false;
            continue;
        }
        if (l.fadeFrom) {
            step(def.states[static_cast<size_t>(l.fadeFrom->state)], *l.fadeFrom);
            // The magnitude of the speed is used so that reversed playback still completes its
            // fade; at speed 0 the fade holds.
            l.fadeElapsed += dt * std::abs(speed_);
            // The tolerance keeps rounding in the summed steps from stretching the fade by one
            // more frame.
            if (l.fadeElapsed >= l.fadeDuration - 1e-9) l.fadeFrom.reset();
        }
        if (l.current.state >= 0) step(def.states[static_cast<size_t>(l.current.state)], l.current);
    }
}

void AnimatorStateMachine::samplePlaying(const AnimLayerDef& def, const Playing& p, Pose& out) const {
    if (p.state < 0) return;
    const auto& s = def.states[static_cast<size_t>(p.state)];
    if (!s.clip) return;
    double t = p.normalizedTime;
    if (s.loop) {
        // Taking the floor also wraps reversed time correctly: 1.5 gives 0.5, and -0.25 gives
        // 0.75.
        t -= std::floor(t);
    } else {
        t = std::clamp(t, 0.0, 1.0);
    }
    s.clip->sample(static_cast<float>(t), out);
}

Pose AnimatorStateMachine::evaluate(const std::function<float(const PoseKey&)>& rest) const {
    Pose result;
    if (!controller_) return result;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const auto& l = layers_[i];
        const auto& def = controller_->layers()[i];
        const float w = layerWeight(static_cast<int>(i));
        if (w <= 0) continue;
        Pose layer;
        if (l.fadeFrom) {
            samplePlaying(def, *l.fadeFrom, layer);
            Pose to;
            samplePlaying(def, l.current, to);
            // 0.1 s into a 0.4 s fade gives weight 0.25, so the outgoing pose still counts for
            // three quarters.
            layer.blendToward(to, static_cast<float>(l.fadeElapsed / l.fadeDuration), rest);
        } else {
            samplePlaying(def, l.current, layer);
        }
        result.overlay(layer, w, rest);
    }
    return result;
}

}  // namespace engine
