#pragma once
// The seam for windowed mode: the render/input layer provides a backend and registers a factory
// with App::setWindowBackendFactory. The App calls it once per frame; headless runs never do.
#include <memory>

#include "engine/core/AppConfig.h"

namespace engine {

struct WindowEvents {
    bool paused = false;   // window minimised or focus lost this frame
    bool resumed = false;  // restored
    bool closeRequested = false;
};

class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    // Opens the window and devices; false when it cannot (the run then fails).
    virtual bool open(const AppConfig& config) = 0;
    // Seconds since the previous frame (the App clamps it to 0.1).
    virtual double measureFrame() = 0;
    // Gathers the OS events of this frame (called in the Begin phase before pause delivery).
    virtual WindowEvents pollEvents() = 0;
    // After the Render phase: present, then wait for the frame limiter.
    virtual void endFrame(int targetFps) = 0;
    virtual void close() = 0;
};

}  // namespace engine
