#pragma once
// The process's audio output: one mixer and one back end. Each frame, in the Begin phase, the
// back end renders the frame's unscaled dt of sound; the time scale never touches audio.
//
// The null back end is the default (headless, tests); openDevice() switches to SDL and falls back
// to null when no device opens. Every source request is recorded with its frame number; the
// record keeps the latest kCallRecordLimit requests, so a long run's memory stays flat.
#include <cstddef>
#include <deque>
#include <string_view>

#include "engine/audio/AudioCall.h"
#include "engine/audio/Mixer.h"

namespace engine {

class Audio {
public:
    // Registers the frame hook and the WAV loader for Resources::load<AudioClip> (any first use
    // of the audio system does it too).
    static void install();
    static Mixer& mixer();
    // False once the audio state is gone at process exit (sources destroyed later check it).
    static bool alive();
    // Windowed mode: true when an SDL device is open, false when it fell back to the null back end.
    static bool openDevice();
    static void useNullDevice();
    static const char* backendName();

    static constexpr size_t kCallRecordLimit = 4096;
    // Oldest first.
    static const std::deque<AudioCall>& calls();
    static void clearCalls();
    static void record(std::string_view op, uint64_t source, std::string_view clip, float value);

    // Stops every voice and forgets the record (a new run, or between tests).
    static void reset();

    // Engine-internal: renders one frame of audio (the Begin-phase hook calls it).
    static void renderFrame(double unscaledDt);
};

}  // namespace engine
