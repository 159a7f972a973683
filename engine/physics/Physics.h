#pragma once
// The physics system: in the Physics phase of each frame it runs 0..4 fixed steps of 1/60 s of
// scaled time (an accumulator; a step runs once 1/60 s minus 1e-9 has gathered; time beyond four
// steps is dropped, so no steps at time scale 0). Each step refreshes the world shapes from the
// transforms, finds the overlapping pairs and delivers, in this order: every exit, then every
// enter, then every stay; each list sorted by (lower collider id, higher id); each event first to
// the lower-id collider's stream, then to the other's. Handlers run synchronously and may move,
// disable or destroy anything: an event whose collider stopped taking part since the step began
// is skipped, and a collider enabled meanwhile is first seen at the next step.
#include <cstdint>

namespace engine {

class Physics {
public:
    static constexpr double kFixedStep = 1.0 / 60.0;
    static constexpr double kStepTolerance = 1e-9;
    static constexpr int kMaxStepsPerFrame = 4;

    // Fixed steps run since the process started.
    static uint64_t stepCount();
};

}  // namespace engine
