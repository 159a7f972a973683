#pragma once
// The value of streams that carry no data (button clicks, ticks).

namespace engine {

struct Unit {
    bool operator==(const Unit&) const = default;
};

}  // namespace engine
