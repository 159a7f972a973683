#pragma once
// Timers, looked at in the Timers phase of each frame after the one they were subscribed in;
// due timers fire by due time, ties in creation order.
//
// - timer(s, clock) ticks once (value 0) in the first frame with elapsed >= s - 1e-6, then
//   completes.
// - interval(p, clock) ticks 0, 1, 2, ...; tick n is due at start + (n + 1) * p. It ticks at most
//   once per frame: overdue ticks come one per frame.
// Default clock: Scaled (frozen at time scale 0). Each subscription has its own start.
#include <cstdint>

#include "engine/core/Time.h"
#include "engine/rx/Observable.h"

namespace engine::rx {

Observable<int64_t> timer(double seconds, Clock clock = Clock::Scaled);
Observable<int64_t> interval(double period, Clock clock = Clock::Scaled);

// Timer subscriptions still waiting (tests, diagnostics).
size_t pendingTimers();

}  // namespace engine::rx
