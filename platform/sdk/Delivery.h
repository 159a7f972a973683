#pragma once
// Later delivery of SDK answers. An answer is posted to the main-thread queue and checked each
// time the queue drains (phase 1 of every frame); it runs in the first drain that finds it due by
// its Latency, counted on the unscaled clock, so a frozen game does not stop the sims. Answers due
// in the same frame run in request order.
#include <cstddef>
#include <functional>

#include "platform/sdk/Latency.h"

namespace platform::sdk {

// Runs `fn` in phase 1 of a later frame, once `latency` has passed; a Latency with `never` drops it.
void deliver(const Latency& latency, std::function<void()> fn);
// Answers posted and not yet delivered (scripted "never" answers are not counted).
size_t pendingDeliveries();
// Drops every pending answer (a test starting afresh).
void dropPendingDeliveries();

}  // namespace platform::sdk
