#include "engine/audio/Audio.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

bool g_alive = false;  // constant-initialised, so readable during static destruction

struct State {
    State() { g_alive = true; }
    ~State() { g_alive = false; }
    Mixer mixer;
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    std::deque<AudioCall> calls;
    double pendingFrames = 0;  // fractional frames carried between frames
    HookId hook = 0;
};

State& state() {
    static State s;
    if (s.hook == 0) {
        // Early in Begin, after the clocks advanced: a voice started in frame k first moves in k+1,
        // so a 1-s clip started in frame k ends in frame k+60, like every other timed thing.
        s.hook =
            addFrameHook(Phase::Begin, frameOrder::AudioMix, [] { Audio::renderFrame(Time::unscaledDt()); });
        // Clips not registered in code load from <assetsDir>/<path>.wav.
        Resources::setFileLoader<AudioClip>(
            {"wav"}, [](const std::filesystem::path& p) { return AudioClip::loadWavFile(p); });
    }
    return s;
}

}  // namespace

void Audio::install() {
    state();
}

Mixer& Audio::mixer() {
    return state().mixer;
}

bool Audio::alive() {
    return g_alive;
}

bool Audio::openDevice() {
    auto sdl = SdlAudioBackend::open();
    if (!sdl) {
        useNullDevice();
        return false;
    }
    state().backend = std::move(sdl);
    return true;
}

void Audio::useNullDevice() {
    state().backend = std::make_unique<NullAudioBackend>();
}

const char* Audio::backendName() {
    return state().backend->name();
}

const std::deque<AudioCall>& Audio::calls() {
    return state().calls;
}

void Audio::clearCalls() {
    state().calls.clear();
}

void Audio::record(std::string_view op, uint64_t source, std::string_view clip, float value) {
    auto& calls = state().calls;
    if (calls.size() >= kCallRecordLimit) calls.pop_front();
    calls.push_back(AudioCall{Time::frame(), std::string(op), source, std::string(clip), value});
}

void Audio::reset() {
    auto& s = state();
    s.mixer.stopAll();
    s.mixer.setMasterVolume(1.0f);
    s.calls.clear();
    s.pendingFrames = 0;
}

void Audio::renderFrame(double unscaledDt) {
    auto& s = state();
    if (!(unscaledDt > 0)) return;
    s.pendingFrames += unscaledDt * AudioClip::kSampleRate;
    // The epsilon keeps 1/60 s at exactly 800 frames despite rounding in the dt.
    const double whole = std::floor(s.pendingFrames + 1e-6);
    s.pendingFrames -= whole;
    if (s.pendingFrames < 0) s.pendingFrames = 0;
    s.backend->render(s.mixer, static_cast<int64_t>(whole));
}

}  // namespace engine
