#pragma once
// Input is sampled once per frame, in the Begin phase, and stays constant for the frame. Raw
// events come from the window (handleSdlEvent), from an InputScript keyed by frame, or from the
// direct feed calls below; whatever arrived since the last sample is folded into it.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/PointerState.h"

union SDL_Event;

namespace engine {

class Input {
public:
    // The first touch, or the left mouse button.
    static PointerState primary();
    // Any touch or any mouse button down.
    static bool anyHeld();

    static bool keyDown(Key k);
    static bool keyHeld(Key k);
    static const std::vector<Key>& keysDownThisFrame();

    // Set while an InputField or the debug UI owns the keyboard; hot-keys must ignore keys then.
    static bool textInputFocused();
    static void setTextInputFocused(bool on);

    // Headless joystick direction from a script or setJoystickOverride (nullopt-like: zero).
    static glm::vec2 joystickOverride();
    static void setJoystickOverride(glm::vec2 dir);

    // Raw feed, folded into the next sample.
    static void feed(const InputEvent& e);
    // Windowed mode: mouse, touch and keyboard events of the window (top-left origin converted).
    static void handleSdlEvent(const SDL_Event& e);
    static void setScript(InputScript script);

    // Engine-internal: the Begin-phase sample (registered on first use; install() registers it
    // explicitly), and a reset to nothing held.
    static void install();
    static void sample();
    static void reset();
};

}  // namespace engine
