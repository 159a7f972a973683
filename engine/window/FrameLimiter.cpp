#include "engine/window/FrameLimiter.h"

#include <thread>

namespace engine::window {

FrameLimiter::FrameLimiter()
    : FrameLimiter([] { return Clock::now(); },
                   [](Clock::time_point t) { std::this_thread::sleep_until(t); }) {}

FrameLimiter::FrameLimiter(Now now, SleepUntil sleepUntil)
    : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {
    restart();
}

void FrameLimiter::restart() {
    last_ = now_();
    due_.reset();
}

double FrameLimiter::measure() {
    const Clock::time_point t = now_();
    const double dt = std::chrono::duration<double>(t - last_).count();
    last_ = t;
    return dt;
}

void FrameLimiter::wait(int fps) {
    if (fps <= 0) {
        due_.reset();
        return;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // A new rate starts its schedule from the frame that is ending.
    if (!due_ || fps != fps_) due_ = last_;
    fps_ = fps;
    const Clock::time_point t = now_();
    Clock::time_point due = *due_ + period;
    if (t > due + period) due = t;  // far behind: start afresh rather than run a burst of frames
    if (due > t) sleepUntil_(due);
    due_ = due;
}

}  // namespace engine::window
