/*
 * Folds raw input events into a snapshot that stays fixed for a frame, all held in one shared
 * State. feed queues events; sample, run by a Begin-phase hook, appends the script's events for
 * the current frame, applies the batch in order and publishes the sampled fields. The pointer and
 * key getters read only those fields and install the hook on first use. Text focus and the
 * joystick setter bypass the queue and act at once.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <optional>
#include <set>

#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct State {
    HookId hook = 0;
    std::vector<InputEvent> pending;
    InputScript script;
    // Raw state, updated event by event.
    std::set<int64_t> downPointers;
    std::optional<int64_t> primaryId;  // the pointer that is primary while held
    glm::vec2 lastPrimaryPos{0.0f, 0.0f};
    std::set<Key> heldKeys;
    glm::vec2 joystick{0.0f, 0.0f};
    // Sampled.
    PointerState primary;
    bool anyHeld = false;
    std::vector<Key> keysDown;
    std::set<Key> keysHeld;
    bool textFocus = false;
};

State& st() {
    static State s;
    return s;
}

// The mouse's left button and touches can be primary; other mouse buttons only count as "held".
bool canBePrimary(int64_t id) {
    return id >= 0;
}

// pressed and released build up over the whole batch, so a tap that goes down and up between two
// samples reports both, with held false.
void apply(State& s, const InputEvent& e, bool& pressed, bool& released) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            s.downPointers.insert(e.pointer);
            // A later touch does not take over while a primary is held. When the primary lifts,
            // fingers still down are not promoted; the next qualifying PointerDown is.
            if (!s.primaryId && canBePrimary(e.pointer)) {
                s.primaryId = e.pointer;
                s.lastPrimaryPos = e.position;
                pressed = true;
            }
            break;
        case InputEvent::Kind::PointerMove:
            // With no primary held, only pointer 0 moves the reported position.
            if (s.primaryId ? e.pointer == *s.primaryId : e.pointer == 0) s.lastPrimaryPos = e.position;
            break;
        case InputEvent::Kind::PointerUp:
            s.downPointers.erase(e.pointer);
            if (s.primaryId && e.pointer == *s.primaryId) {
                s.primaryId.reset();
                s.lastPrimaryPos = e.position;
                released = true;
            }
            break;
        case InputEvent::Kind::KeyDown:
            // insert reports false for a key already held, so repeated KeyDown events do not count
            // as new presses. A key pressed and released in one batch still appears in keysDown,
            // but not in keysHeld.
            if (s.heldKeys.insert(e.key).second) s.keysDown.push_back(e.key);
            break;
        case InputEvent::Kind::KeyUp:
            s.heldKeys.erase(e.key);
            break;
        case InputEvent::Kind::Joystick:
            s.joystick = e.position;
            break;
    }
}

}  // namespace

void Input::install() {
    auto& s = st();
    // The stored id makes repeated calls harmless: the hook is registered only while it is 0.
    if (s.hook == 0) s.hook = addFrameHook(Phase::Begin, frameOrder::InputSample, [] { Input::sample(); });
}

void Input::sample() {
    auto& s = st();
    // Script events go after the fed ones, so they are applied last.
    if (const auto* ev = s.script.eventsAt(Time::frame()))
        s.pending.insert(s.pending.end(), ev->begin(), ev->end());
    s.keysDown.clear();
    bool pressed = false, released = false;
    auto batch = std::move(s.pending);
    // A moved-from vector has unspecified contents, so it is cleared explicitly.
    s.pending.clear();
    for (const auto& e : batch) apply(s, e, pressed, released);
    s.primary = PointerState{s.primaryId.has_value(), pressed, released, s.lastPrimaryPos};
    s.anyHeld = !s.downPointers.empty();
    s.keysHeld = s.heldKeys;
}

void Input::reset() {
    auto& s = st();
    // The hook id survives the reset; losing it would make the next install register a second
    // hook. Everything else goes, including queued events, the script and text focus.
    const HookId hook = s.hook;
    s = State{};
    s.hook = hook;
}

PointerState Input::primary() {
    install();
    return st().primary;
}

bool Input::anyHeld() {
    install();
    return st().anyHeld;
}

bool Input::keyDown(Key k) {
    install();
    const auto& v = st().keysDown;
    return std::find(v.begin(), v.end(), k) != v.end();
}

bool Input::keyHeld(Key k) {
    install();
    return st().keysHeld.count(k) != 0;
}

// The reference points at live state that the next sample rewrites, so copy the list to keep it
// longer.
const std::vector<Key>& Input::keysDownThisFrame() {
    install();
    return st().keysDown;
}

bool Input::textInputFocused() {
    return st().textFocus;
}
void Input::setTextInputFocused(bool on) {
    st().textFocus = on;
}

glm::vec2 Input::joystickOverride() {
    return st().joystick;
}
// The direction persists until another call, a Joystick event or a reset replaces it.
void Input::setJoystickOverride(glm::vec2 dir) {
    st().joystick = dir;
}

void Input::feed(const InputEvent& e) {
    install();
    st().pending.push_back(e);
}

void Input::setScript(InputScript script) {
    install();
    st().script = std::move(script);
}

}  // namespace engine
