#include "platform/sdk/Delivery.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

namespace platform::sdk {
namespace {

uint64_t g_generation = 1;
size_t g_pending = 0;

struct Pending {
    uint64_t generation;
    int64_t dueFrame;
    double startTime;
    double seconds;
    std::function<void()> fn;
};

bool due(const Pending& p) {
    return engine::Time::frame() >= p.dueFrame &&
           engine::Time::unscaledTime() - p.startTime >= p.seconds - 1e-6;
}

// Re-posting from inside the drain puts the answer into the next frame's batch, behind answers
// posted earlier, so request order is kept among answers that fall due together.
void post(std::shared_ptr<Pending> p) {
    engine::postToMainThread([p] {
        if (p->generation != g_generation) return;
        if (!due(*p)) {
            post(p);
            return;
        }
        --g_pending;
        auto fn = std::move(p->fn);
        if (fn) fn();
    });
}

}  // namespace

void deliver(const Latency& latency, std::function<void()> fn) {
    if (latency.never) return;
    auto p =
        std::make_shared<Pending>(Pending{g_generation, engine::Time::frame() + std::max(1, latency.frames),
                                          engine::Time::unscaledTime(), latency.seconds, std::move(fn)});
    ++g_pending;
    post(std::move(p));
}

size_t pendingDeliveries() {
    return g_pending;
}

void dropPendingDeliveries() {
    ++g_generation;
    g_pending = 0;
}

}  // namespace platform::sdk
