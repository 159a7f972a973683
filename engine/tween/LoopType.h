#pragma once

namespace engine::tw {

// How a looping tween repeats each cycle.
//   Restart:     every cycle runs start -> end.
//   Yoyo:        odd cycles run backwards (value at t equals the forward value at duration - t).
//   Incremental: each cycle starts where the previous one ended (adds one cycle's delta).
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace engine::tw
