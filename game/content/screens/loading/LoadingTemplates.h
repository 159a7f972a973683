#pragma once
// The loading screen's canvas, registered at "Prefabs/Loading/LoadingCanvas": a night-blue
// background with the title, the loading bar "ProgressBg/Progress" (an image filled left to right,
// grey until it passes 0.4) and the blinking "LoadingText". The loading presenter is added by the
// scene that instantiates it.
#include "engine/core/Math.h"

namespace game::content {

class LoadingTemplates {
public:
    static constexpr const char* CanvasPath = "Prefabs/Loading/LoadingCanvas";
    static constexpr engine::Vec4 Background{0.11f, 0.16f, 0.27f, 1.0f};
    static constexpr engine::Vec4 BarTrack{0.05f, 0.07f, 0.12f, 1.0f};
    static constexpr engine::Vec4 BarStart{0.93f, 0.62f, 0.16f, 1.0f};
    static constexpr engine::Vec4 TextColor{0.92f, 0.94f, 1.0f, 1.0f};

    static void Register();
};

}  // namespace game::content
