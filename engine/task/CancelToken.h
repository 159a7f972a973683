#pragma once
// CancelToken: fires once, then stays fired. A Lifetime is a token (it fires when the lifetime
// ends); a default token never fires.
#include <cstdint>
#include <functional>

#include "engine/core/Lifetime.h"

namespace engine {

class CancelToken {
public:
    CancelToken() = default;
    CancelToken(Lifetime lifetime) : lifetime_(std::move(lifetime)) {}

    bool cancelled() const { return lifetime_.ended(); }
    bool canBeCancelled() const { return lifetime_.bound(); }
    // Runs fn once when the token fires; at once when it already has. Returns an id for
    // removeOnCancel (0 when fn already ran or the token never fires).
    uint64_t onCancel(std::function<void()> fn) const { return lifetime_.onEnd(std::move(fn)); }
    void removeOnCancel(uint64_t id) const { lifetime_.removeOnEnd(id); }
    const Lifetime& lifetime() const { return lifetime_; }

private:
    Lifetime lifetime_;
};

}  // namespace engine
