#pragma once
// The screen as the game sees it: size in pixels and the safe area (a rectangle with a
// bottom-left origin: the window minus the configured insets). Headless: from the App config.
//
// capture(path) asks for a PNG of the finished frame: the windowed renderer writes it after the
// Render phase of the frame in which it was asked (true: asked; a failed write is logged).
// Headless there is no frame to capture and it returns false.
#include <filesystem>
#include <functional>
#include <utility>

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
    static bool capture(const std::filesystem::path& path) { return capture_ && capture_(path); }

    // Engine-internal (App, window resize, the renderer).
    static void setSize(IVec2 s) { size_ = s; }
    static void setSafeAreaInsets(Insets i) { insets_ = i; }
    static void setCaptureHandler(std::function<bool(const std::filesystem::path&)> h) {
        capture_ = std::move(h);
    }

private:
    static inline IVec2 size_{450, 800};
    static inline Insets insets_{};
    static inline std::function<bool(const std::filesystem::path&)> capture_;
};

}  // namespace engine
