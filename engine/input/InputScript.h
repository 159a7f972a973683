#pragma once
// Headless input: events keyed by the frame in which they are sampled. Build it fluently:
//   InputScript s; s.at(10).press({100, 200}); s.at(12).release({100, 200}); s.at(20).key('p');
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputScript {
public:
    InputScript& at(int64_t frame) {
        frame_ = frame;
        return *this;
    }
    InputScript& press(glm::vec2 p, int64_t pointer = 0) {
        return add({InputEvent::Kind::PointerDown, pointer, p, 0});
    }
    InputScript& move(glm::vec2 p, int64_t pointer = 0) {
        return add({InputEvent::Kind::PointerMove, pointer, p, 0});
    }
    InputScript& release(glm::vec2 p, int64_t pointer = 0) {
        return add({InputEvent::Kind::PointerUp, pointer, p, 0});
    }
    // Down and up within one frame.
    InputScript& tap(glm::vec2 p) { return press(p).release(p); }
    InputScript& keyDown(Key k) { return add({InputEvent::Kind::KeyDown, 0, {}, k}); }
    InputScript& keyUp(Key k) { return add({InputEvent::Kind::KeyUp, 0, {}, k}); }
    // Down in this frame, up in the next.
    InputScript& key(Key k) {
        keyDown(k);
        const int64_t f = frame_;
        at(f + 1).keyUp(k);
        return at(f);
    }
    InputScript& joystick(glm::vec2 dir) { return add({InputEvent::Kind::Joystick, 0, dir, 0}); }

    const std::vector<InputEvent>* eventsAt(int64_t frame) const {
        auto it = events_.find(frame);
        return it == events_.end() ? nullptr : &it->second;
    }
    bool empty() const { return events_.empty(); }

private:
    InputScript& add(InputEvent e) {
        events_[frame_].push_back(e);
        return *this;
    }
    int64_t frame_ = 1;
    std::map<int64_t, std::vector<InputEvent>> events_;
};

}  // namespace engine
