#pragma once
// A headless App per test; step() runs whole frames (tweens in their phase, destroys at the end).
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "support/TestApp.h"

class TweenTest : public TestApp {
protected:
    void SetUp() override {
        TestApp::SetUp();
        step();  // frame 1
    }
    void step(int n = 1) { frames(n); }
};
