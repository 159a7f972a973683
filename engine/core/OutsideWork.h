#pragma once
// Work that goes on outside the frame loop: transfers on the network (platform/http) and whatever
// else a system registers here.
//
// Headless rule: outside work takes no virtual time. Before each frame the App blocks until all
// outside work started so far has ended (an answer, a failure, or its own time-out, which counts
// wall time), then runs the frame; whatever ended is picked up in that frame's Begin phase, as an
// answer that was there at once would be. The App never spins meanwhile, and every frame is still
// 1/60 s of virtual time, so identical runs against the same answers run the same frames in the
// same order, however fast or slow the network and the machine are. Virtual timers and time-outs
// cannot fire during such a wait: virtual time stands still in it. Windowed runs measure time and
// never wait here (outside work arrives on whichever frame polls it first).
#include <functional>

namespace engine {

// `settle` blocks until the system's outside work has ended; it must return once nothing of it is
// left, and must be bounded by the work's own time-outs.
void addOutsideWork(std::function<void()> settle);
// Runs every registered settle (the headless App calls it before each frame).
void settleOutsideWork();

}  // namespace engine
