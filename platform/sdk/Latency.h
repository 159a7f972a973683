#pragma once
// How long a simulated SDK takes to answer. Both bounds must pass: at least `frames` frames after
// the request (never fewer than one, so an answer never arrives inside the call) and at least
// `seconds` of unscaled time. `never` answers not at all; it exists for time-out tests.
namespace platform::sdk {

struct Latency {
    int frames = 1;
    double seconds = 0;
    bool never = false;

    static Latency inFrames(int n) { return Latency{n, 0, false}; }
    static Latency inSeconds(double s) { return Latency{1, s, false}; }
    static Latency forever() { return Latency{1, 0, true}; }
};

}  // namespace platform::sdk
