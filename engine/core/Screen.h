#pragma once
// The screen as the game sees it: size in pixels and the safe area (a rectangle with a
// bottom-left origin: the window minus the configured insets). Headless: from the App config.
#include "engine/core/Math.h"

namespace engine {

struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class Screen {
public:
    static IVec2 size() { return size_; }
    static int width() { return size_.x; }
    static int height() { return size_.y; }
    static Rect safeArea() {
        return Rect{insets_.left, insets_.bottom, static_cast<float>(size_.x) - insets_.left - insets_.right,
                    static_cast<float>(size_.y) - insets_.bottom - insets_.top};
    }
    // Engine-internal (App, window resize).
    static void setSize(IVec2 s) { size_ = s; }
    static void setSafeAreaInsets(Insets i) { insets_ = i; }

private:
    static inline IVec2 size_{450, 800};
    static inline Insets insets_{};
};

}  // namespace engine
