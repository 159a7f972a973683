/*
 * Runs the window's whole life on SDL: opening brings up video, a GL context, the renderer, ImGui
 * and audio in that order, and closing takes them down again. In between, polling turns SDL events
 * into pause, resume and close flags and hands the remaining input to the game or to ImGui, and
 * ending a frame presents it, checks the context and waits for the frame rate. The drawable size
 * is pushed to the screen, the UI and the renderer at open and after each poll, so they agree.
 * Apart from the frame wait, these steps rely on SDL and the GL context belonging to the calling
 * thread.
 */
#include "engine/window/SdlWindow.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/text/UiFonts.h"
#include "engine/window/gl/Gl.h"

namespace engine::window {
namespace {

// Glyphs are rasterised at UiFonts::kBaseSize; ImGui's own windows read better smaller.
constexpr float kImGuiFontScale = 0.6f;

// SDL reads these when it creates the window and the context, so they must be set before both;
// setting them later would not change an existing window.
void setGlAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// Asks the current context rather than trusting the requested attributes. 4.1 passes on its major
// number alone, 3.2 fails; if the queries write nothing, the zeros make the answer false.
bool glAtLeast33() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 3 || (major == 3 && minor >= 3);
}

// A core profile has no single extension string to search, so the names are fetched one by one by
// index. The whole name must match, not a prefix. Needs a current context.
bool hasExtension(const char* name) {
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
        const auto* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
}

// The default also serves GL_NO_ERROR, which endFrame passes when the loss showed up only as a GL
// error and no reset status tells the cause.
std::string lostMessage(GLenum status) {
    switch (status) {
        case GL_GUILTY_CONTEXT_RESET:
            return "the OpenGL context was lost (a reset caused by this program)";
        case GL_INNOCENT_CONTEXT_RESET:
            return "the OpenGL context was lost (a reset caused elsewhere)";
        default:
            return "the OpenGL context was lost";
    }
}

// Pointer ids as the game's input numbers them (Input.h): the left button 0, touches finger + 1.
int64_t pointerId(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons get negative ids, clear of the mouse's 0 and the touches' positive
            // ones: SDL's right button, 3, becomes -4.
            return e.button.button == SDL_BUTTON_LEFT ? 0 : -1 - static_cast<int64_t>(e.button.button);
        case SDL_MOUSEMOTION:
            return 0;
        default:
            // A negative finger id is mapped to 1, since adding one to -1 would give 0, the left
            // button's id.
            return e.tfinger.fingerId < 0 ? 1 : static_cast<int64_t>(e.tfinger.fingerId) + 1;
    }
}

// Set in open() once the context's extensions are known; endFrame calls the reset status query
// only when this is true.
bool robustnessQueries = false;

// Starts SDL's video on a real display. SDL would otherwise fall back to its offscreen driver and
// "open" a window no one can see; that driver is used only when SDL_VIDEODRIVER asks for it.
bool startVideo(std::string& error) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // The displays tried, as set in the environment, so a failure names the one that is not there.
    std::string where;
    // With a driver chosen in the environment SDL reads the variable itself, so no hint is set and
    // `where` stays empty.
    if (!chosen || !*chosen) {
        std::string drivers;
        auto add = [&](const char* var, const char* driver) {
            const char* v = std::getenv(var);
            if (!v || !*v) return;
            drivers += drivers.empty() ? driver : std::string(",") + driver;
            where += (where.empty() ? " at " : " or ") + std::string(var) + "=" + v;
        };
        // Wayland is added first, so SDL tries it before X11. With WAYLAND_DISPLAY=wayland-0 and
        // DISPLAY=:0 the hint is "wayland,x11" and `where` is " at WAYLAND_DISPLAY=wayland-0 or
        // DISPLAY=:0".
        add("WAYLAND_DISPLAY", "wayland");
        add("DISPLAY", "x11");
        if (drivers.empty()) {
            error = "no display can be opened (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "no display can be opened" + where + " (" + SDL_GetError() + ")";
        return false;
    }
    return true;
}

}  // namespace

SdlWindow::SdlWindow() = default;
SdlWindow::~SdlWindow() {
    close();
}

uint32_t SdlWindow::windowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

// Each failure returns at once and leaves what was already built in the members; close() uses
// those members to tell what there is to undo.
bool SdlWindow::open(const AppConfig& config, std::string& error) {
    // A click that brings the window to the front also counts, as a tap would on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Touches arrive as touches; the mouse is the game's single touch (Input.h).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!startVideo(error)) return false;
    // Recorded right away so that close() stops SDL's video even if a later step here fails.
    videoStarted_ = true;
    setGlAttributes();
    const IVec2 size = glm::max(config.windowSize, IVec2(1));
    window_ =
        SDL_CreateWindow(config.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                         size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("the window cannot be created (") + SDL_GetError() + ")";
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, context_) != 0 || !glAtLeast33()) {
        error = "no OpenGL 3.3 core context";
        return false;
    }
    robustnessQueries =
        glAtLeast33() && (hasExtension("GL_KHR_robustness") || hasExtension("GL_ARB_robustness"));
    SDL_GL_SetSwapInterval(0);  // vsync off: the limiter paces frames

    // Our shaders first: where the driver cannot build them, theirs is the one line said, before
    // ImGui's backend prints its own failures.
    if (!renderer_.init(error)) return false;

    IMGUI_CHECKVERSION();
    // The context borrows the UI's font atlas instead of making its own, so DestroyContext in
    // close() does not free it.
    ImGui::CreateContext(&UiFonts::atlas());
    imgui_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.FontGlobalScale = kImGuiFontScale;
    ImGui::StyleColorsLight();
    ImGui::GetStyle().WindowRounding = 6.0f;
    ImGui::GetStyle().FrameRounding = 4.0f;
    // Device objects are created now rather than at the first ImGui frame, so a failure is
    // reported from here.
    if (!ImGui_ImplSDL2_InitForOpenGL(window_, context_) || !ImGui_ImplOpenGL3_Init("#version 330 core") ||
        !ImGui_ImplOpenGL3_CreateDeviceObjects()) {
        error = "the UI renderer cannot start";
        return false;
    }
    // The renderer keeps the address of this member and reads it each frame, so later pointer
    // events need no further call.
    renderer_.setPointer(&imguiPointer_);
    updateSizes();
    Screen::setCaptureHandler([this](const std::filesystem::path& p) { return renderer_.requestCapture(p); });
    Audio::openDevice();
    limiter_.restart();
    return true;
}

// The order matters: the capture handler goes first because it holds `this`, then the renderer and
// ImGui's backend release their GL objects while the context still exists, then the context, its
// window and SDL's video go.
void SdlWindow::close() {
    Screen::setCaptureHandler(nullptr);
    renderer_.shutdown();
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        imgui_ = false;
        Audio::useNullDevice();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    pressOwner_.clear();
}

double SdlWindow::measureFrame() {
    return limiter_.measure();
}

// Window size is in points, drawable size in pixels: a 450x800 window on a 2x screen has a
// 900x1600 drawable. The game's screen and UI work in pixels; the renderer gets both sizes.
void SdlWindow::updateSizes() {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    if (pw <= 0 || ph <= 0) {
        pw = ww;
        ph = wh;
    }
    // Neither side is ever passed on as 0.
    const IVec2 drawable{std::max(pw, 1), std::max(ph, 1)};
    Screen::setSize(drawable);
    UiSystem::setScreenSize(Vec2(drawable));
    renderer_.setSizes(drawable, IVec2(std::max(ww, 1), std::max(wh, 1)));
}

// Reports changes only. Minimising a window that then loses focus too sets `paused` once, because
// the second event finds the state unchanged.
void SdlWindow::setBackground(bool background, WindowEvents& out) {
    if (background == background_) return;
    background_ = background;
    if (background)
        out.paused = true;
    else
        out.resumed = true;
}

WindowEvents SdlWindow::pollEvents() {
    WindowEvents out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e, out);
    // The UI keeps its own screen size, which other code may reset: the window is the truth.
    updateSizes();
    return out;
}

void SdlWindow::handleEvent(const SDL_Event& e, WindowEvents& out) {
    if (imgui_) ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
        case SDL_QUIT:
            out.closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            // An event for another window leaves the outer switch here, so it cannot pause or
            // close this one.
            if (e.window.windowID != windowId()) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    out.closeRequested = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focusLost_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focusLost_ = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    break;
                default:
                    break;
            }
            // Either cause is enough for the background: a window that regains focus while still
            // minimised does not resume.
            setBackground(minimised_ || focusLost_, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            routePointer(e);
            break;
        default:
            Input::handleSdlEvent(e);
            break;
    }
}

// First updates the pointer ImGui will read, then decides whether the game sees the event too. The
// owner is chosen at the press and kept until release, so a drag begun on an ImGui window stays
// out of the game even after leaving that window.
void SdlWindow::routePointer(const SDL_Event& e) {
    // ImGui follows the left button, and touches through the mouse events SDL makes of them.
    ImVec2 at = imguiPointer_.position;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            at = ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT) {
                imguiPointer_.position = at;
                imguiPointer_.down = e.type == SDL_MOUSEBUTTONDOWN;
                if (imguiPointer_.down) imguiPointer_.pressedThisFrame = true;
            }
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // the game takes the touch itself
            break;
        case SDL_MOUSEMOTION:
            at = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            imguiPointer_.position = at;
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            break;
        default: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            // SDL gives finger positions as fractions of the window, so 0.5 across a 450 point
            // window is 225, the same units as the mouse and ImGui's windows.
            at = ImVec2(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            break;
        }
    }
    const int64_t id = pointerId(e);
    const bool down = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN;
    const bool up = e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP;
    bool toImGui = false;
    if (down) {
        // The `imgui_` test comes first because the window lookup needs an ImGui context.
        toImGui = imgui_ && Renderer::imguiWindowAt(at);
        pressOwner_[id] = toImGui;
    } else if (auto it = pressOwner_.find(id); it != pressOwner_.end()) {
        // A motion with no press recorded, such as plain hovering, skips this branch and goes to
        // the game.
        toImGui = it->second;
        if (up) pressOwner_.erase(it);
    }
    if (!toImGui) Input::handleSdlEvent(e);
}

bool SdlWindow::endFrame(int targetFps, std::string& error) {
    if (!window_) return true;
    SDL_GL_SwapWindow(window_);
    bool lost = false;
    // Each glGetError call hands back one recorded error, so the loop runs until none is left.
    // Errors other than a lost context are dropped.
    for (GLenum err = glGetError(); err != GL_NO_ERROR; err = glGetError()) {
        if (err == GL_CONTEXT_LOST) lost = true;
    }
    const GLenum status = robustnessQueries ? glGetGraphicsResetStatus() : GL_NO_ERROR;
    if (lost || status != GL_NO_ERROR) {
        error = lostMessage(status);
        return false;
    }
    // The wait follows the swap, so a finished frame is presented before the limiter holds the
    // loop.
    limiter_.wait(targetFps);
    return true;
}

// Builds a throwaway window and context by the same steps as open() and removes them again on each
// path. `why` is written only on failure.
bool displayAvailable(std::string* why) {
    std::string error;
    if (!startVideo(error)) {
        if (why) *why = error;
        return false;
    }
    setGlAttributes();
    bool ok = false;
    if (SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (SDL_GLContext c = SDL_GL_CreateContext(w)) {
            // SDL makes a new context current as it creates it, which the version query depends
            // on.
            ok = glAtLeast33();
            SDL_GL_DeleteContext(c);
            if (!ok && why) *why = "no OpenGL 3.3 core context";
        } else if (why) {
            *why = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        }
        SDL_DestroyWindow(w);
    } else if (why) {
        *why = std::string("the window cannot be created (") + SDL_GetError() + ")";
    }
    // Balances the start in startVideo. SDL counts these calls, so video already started elsewhere
    // in the process keeps running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

}  // namespace engine::window
