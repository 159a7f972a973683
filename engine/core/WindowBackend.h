#pragma once
// The seam for windowed mode: the render/input layer provides a backend and registers a factory
// with App::setWindowBackendFactory. The App calls it once per frame; headless runs never do.
//
// Failures (no display, no GL 3.3 context, a shader that does not compile, a context lost while
// running) are reported as one sentence in `error`; the App prints it and ends with exit code 1.
#include <memory>
#include <string>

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
    // Opens the window and devices; false (with `error` set) when it cannot.
    virtual bool open(const AppConfig& config, std::string& error) = 0;
    // Seconds since the previous frame (the App clamps it to 0.1).
    virtual double measureFrame() = 0;
    // Gathers the OS events of this frame (called in the Begin phase before pause delivery).
    virtual WindowEvents pollEvents() = 0;
    // After the Render phase: present, then wait for the frame limiter. False (with `error` set)
    // when the frame could not be shown and the run cannot go on.
    virtual bool endFrame(int targetFps, std::string& error) = 0;
    virtual void close() = 0;
};

}  // namespace engine
