#pragma once
// A windowed App on the private Xvfb of the render fixture (tests/render/xvfb): an SDL window with
// Mesa's software OpenGL, a fresh temporary data folder, and helpers to capture the frame and to
// push window events the way the OS would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"

namespace rendertest {

// The display of the fixture's Xvfb (":N"), or empty when the fixture is not running. The fixture
// keeps its state in the build's xvfb folder, or in $VOLTKIN_XVFB_DIR when that is set.
std::string fixtureDisplay();
// Points DISPLAY at it; false when there is none.
bool useFixtureDisplay();
// Why the fixture's display cannot be used (no display recorded, or no X server taking
// connections on it); empty when it can.
std::string fixtureProblem();

// Steps `app` once with Screen::capture queued and reads the frame back from DIR/NAME.png (row 0 at
// the bottom, as screen coordinates are). VOLTKIN_KEEP_SHOTS=DIR keeps a copy for looking at.
std::shared_ptr<engine::Texture> captureFrame(engine::App& app, const std::filesystem::path& dir,
                                              const std::string& name);
// A fresh temporary folder; empty when none can be made.
std::filesystem::path makeTempFolder(const char* prefix);

class WindowedTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Called before the App is made.
    virtual void configure(engine::AppConfig&) {}

    engine::App& app() { return *app_; }
    void frames(int n) { app_->runFrames(n); }
    bool runUntil(const std::function<bool()>& pred, int maxFrames = 600) {
        return app_->runUntil(pred, maxFrames);
    }

    // The next frame as drawn (Screen::capture), read back from its PNG; row 0 at the bottom, as
    // screen coordinates are.
    std::shared_ptr<engine::Texture> capture(const std::string& name);

    // Window events, as the OS would queue them (positions in screen pixels, bottom-left origin).
    void pushClick(engine::Vec2 screen);
    void pushWindowEvent(SDL_WindowEventID event);

    std::filesystem::path tmp_;
    std::unique_ptr<engine::App> app_;
};

// A touch of the first finger on the current window, as the OS would queue it: `type` is
// SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP, `screen` in pixels from the bottom-left.
void pushFinger(uint32_t type, engine::Vec2 screen);

// Where to look: the screen point at (u, v) of a UI object's rect (0..1 each from its bottom-left
// corner), and the shot's pixel under a screen point.
engine::Vec2 pointOf(const engine::GameObject& go, float u, float v);
engine::Vec4 pixelAt(const engine::Texture& shot, engine::Vec2 p);

// Colour helpers for pixel checks.
engine::Vec4 rgba(uint32_t rgb);
::testing::AssertionResult near(engine::Vec4 actual, engine::Vec4 expected, float tolerance = 0.03f);
::testing::AssertionResult differs(engine::Vec4 actual, engine::Vec4 other, float atLeast = 0.1f);

}  // namespace rendertest
