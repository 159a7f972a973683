/*
 * Chooses whether a canvas overlays the screen or sits in the scene.
 */
#pragma once

namespace engine {

enum class CanvasRenderMode { ScreenOverlay, WorldSpace };

}  // namespace engine
