#pragma once
// The haptics library (simulated). Every request, whatever its kind, plays one short selection
// haptic; each is recorded. One instance, haptics(), lives for the whole process.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform::sdk {

class Haptics {
public:
    void selection();
    void vibrate(int milliseconds);
    void rumble(int milliseconds);

    struct Request {
        int64_t frame = 0;
        std::string kind;  // "selection", "vibrate", "rumble"
        int milliseconds = 0;
    };
    const std::deque<Request>& requests() const { return requests_; }
    // Selection haptics played: one per request.
    size_t selectionCount() const { return requests_.size(); }

    void reset() { requests_.clear(); }

private:
    void play(const char* kind, int milliseconds);
    std::deque<Request> requests_;
};

Haptics& haptics();

}  // namespace platform::sdk
