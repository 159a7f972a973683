#pragma once
// The two clocks of a frame. The unscaled dt is fixed at frame start (1/60 s headless); the scaled
// dt is that times the time scale as it stood at frame start. A time-scale change takes effect
// from the next frame.
#include <cstdint>

namespace engine {

enum class Clock { Scaled, Unscaled };

class Time {
public:
    static double dt() { return dt_; }
    static double unscaledDt() { return unscaledDt_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double now(Clock c) { return c == Clock::Scaled ? time_ : unscaledTime_; }
    static double delta(Clock c) { return c == Clock::Scaled ? dt_ : unscaledDt_; }
    static int64_t frame() { return frame_; }
    static double timeScale() { return pendingScale_; }
    // s < 0 is clamped to 0.
    static void setTimeScale(double s) { pendingScale_ = s < 0 ? 0 : s; }

    // Engine-internal: start a new frame with the given unscaled dt.
    static void beginFrame(double unscaledDt) {
        ++frame_;
        scale_ = pendingScale_;
        unscaledDt_ = unscaledDt;
        dt_ = unscaledDt * scale_;
        unscaledTime_ += unscaledDt_;
        time_ += dt_;
    }
    // Engine-internal: back to frame 0 (a new App run, or a test).
    static void reset() {
        dt_ = unscaledDt_ = time_ = unscaledTime_ = 0;
        frame_ = 0;
        scale_ = pendingScale_ = 1;
    }

private:
    static inline double dt_ = 0, unscaledDt_ = 0, time_ = 0, unscaledTime_ = 0;
    static inline double scale_ = 1, pendingScale_ = 1;
    static inline int64_t frame_ = 0;
};

}  // namespace engine
