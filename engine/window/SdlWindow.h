#pragma once
// The windowed backend: an SDL2 window (portrait, resizable, high-DPI aware) with an OpenGL 3.3
// core context, vsync off and a frame limiter; Dear ImGui on top; the SDL audio device (the null
// back end when there is none). Window events become pause and resume: minimising or losing focus
// pauses, restoring resumes, closing pauses (once) and quits.
//
// Pointer events go to the game's input unless they start over an ImGui window (an SDK screen);
// a press keeps going to whichever took it until it ends.
#include <map>
#include <memory>
#include <string>

#include "engine/core/WindowBackend.h"
#include "engine/window/FrameLimiter.h"
#include "engine/window/Renderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine::window {

class SdlWindow final : public WindowBackend {
public:
    SdlWindow();
    ~SdlWindow() override;

    bool open(const AppConfig& config, std::string& error) override;
    double measureFrame() override;
    WindowEvents pollEvents() override;
    bool endFrame(int targetFps, std::string& error) override;
    void close() override;

    SDL_Window* sdlWindow() const { return window_; }
    uint32_t windowId() const;

private:
    void handleEvent(const SDL_Event& e, WindowEvents& out);
    void routePointer(const SDL_Event& e);
    void updateSizes();
    void setBackground(bool background, WindowEvents& out);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool videoStarted_ = false;
    bool imgui_ = false;
    FrameLimiter limiter_;
    Renderer renderer_;
    ImGuiPointer imguiPointer_;
    // Pointer id (as Input numbers them) -> whether ImGui took that press.
    std::map<int64_t, bool> pressOwner_;
    bool minimised_ = false;
    bool focusLost_ = false;
    bool background_ = false;
};

// Whether this process can open a window: SDL's video starts and a hidden GL 3.3 window opens.
// `why` gets the reason when not.
bool displayAvailable(std::string* why = nullptr);

}  // namespace engine::window
