#pragma once
// Paces windowed frames at the target rate with vsync off, without spinning: at the end of a
// frame it sleeps once, until that frame's deadline (one period after the previous deadline), so
// the rate holds on average even though each sleep may overshoot a little. A frame that ends
// more than a period late moves the schedule to now instead of racing to catch up.
//
// The clock and the sleep are injected so that the schedule can be checked without waiting.
#include <chrono>
#include <functional>
#include <optional>

namespace engine::window {

class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using SleepUntil = std::function<void(Clock::time_point)>;

    // The steady clock and std::this_thread::sleep_until.
    FrameLimiter();
    FrameLimiter(Now now, SleepUntil sleepUntil);

    // Starts measuring from now (the window just opened).
    void restart();
    // Seconds since the previous measure() (or restart()); not clamped.
    double measure();
    // Sleeps until the next frame is due at `fps` frames per second. fps <= 0 does not wait.
    void wait(int fps);

private:
    Now now_;
    SleepUntil sleepUntil_;
    Clock::time_point last_{};
    std::optional<Clock::time_point> due_;
    int fps_ = 0;
};

}  // namespace engine::window
