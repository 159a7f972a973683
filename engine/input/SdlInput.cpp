// Window events -> raw input events. SDL reports the mouse in window points with a top-left origin;
// the engine works in drawable pixels with a bottom-left origin.
#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

// With 800x600 window points on a 1600x1200 drawable, the mouse at (100, 50) becomes (200, 1100).
// An unknown window id falls back to the current GL window, and with no window at all the scale
// stays 1.
glm::vec2 toScreen(uint32_t windowId, float x, float y, bool normalised) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) w = SDL_GL_GetCurrentWindow();
    int ww = 1, wh = 1, pw = 1, ph = 1;
    if (w) {
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &pw, &ph);
        // Without a usable drawable size the window size stands in, which makes the scale 1.
        if (pw <= 0 || ph <= 0) {
            pw = ww;
            ph = wh;
        }
    }
    // SDL gives finger positions as fractions of the window, so the drawable size scales them
    // directly.
    if (normalised) return {x * pw, ph - y * ph};
    const float sx = ww > 0 ? static_cast<float>(pw) / ww : 1.0f,
                sy = wh > 0 ? static_cast<float>(ph) / wh : 1.0f;
    return {x * sx, ph - y * sy};
}

// The right button, 3 in SDL, becomes -4.
int64_t mouseId(uint8_t button) {
    return button == SDL_BUTTON_LEFT ? 0 : -1 - static_cast<int64_t>(button);
}

}  // namespace

void Input::handleSdlEvent(const SDL_Event& e) {
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // the touch itself is reported below
            feed({e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp, mouseId(e.button.button),
                  toScreen(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                           false),
                  0});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            // Motion belongs to pointer 0 whichever button is down, so a drag with another button
            // still moves the primary pointer.
            feed({K::PointerMove, 0,
                  toScreen(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                           false),
                  0});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const K kind = e.type == SDL_FINGERDOWN ? K::PointerDown
                           : e.type == SDL_FINGERUP ? K::PointerUp
                                                    : K::PointerMove;
            // Adding 1 keeps finger 0 apart from the mouse's pointer 0.
            feed({kind, e.tfinger.fingerId < 0 ? 1 : static_cast<int64_t>(e.tfinger.fingerId) + 1,
                  toScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true), 0});
            break;
        }
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key gives one KeyDown before its KeyUp.
            if (e.key.repeat) return;
            feed({K::KeyDown, 0, {}, e.key.keysym.sym});
            break;
        case SDL_KEYUP:
            feed({K::KeyUp, 0, {}, e.key.keysym.sym});
            break;
        default:
            break;
    }
}

}  // namespace engine
