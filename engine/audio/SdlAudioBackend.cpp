#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Keep about 50 ms queued: enough to ride out a slow frame, little enough not to lag the picture.
constexpr int64_t kLeadFrames = AudioClip::kSampleRate / 20;

void silent(const char*, int, const char*, int, const char*, ...) {}

// Where there is no sound card libasound prints eight lines on stderr as SDL probes it; the one
// warning below says all that matters. The library stays loaded, so the handler stays valid.
void quietAlsa() {
    static void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&silent);
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warn(std::string("audio: SDL audio unavailable (") + SDL_GetError() +
                  "); sound goes to the null back end");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queue mode
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        log::warn(std::string("audio: no output device (") + SDL_GetError() +
                  "); sound goes to the null back end");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(dev, 0);
    return std::make_unique<SdlAudioBackend>(dev);
}

SdlAudioBackend::~SdlAudioBackend() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::render(Mixer& mixer, int64_t frames) {
    if (frames <= 0) return;
    const int64_t queued = SDL_GetQueuedAudioSize(device_) / (sizeof(float) * 2);
    // After a stall the queue has run dry: pad with silence rather than let the next frame crackle.
    const int64_t pad = queued < kLeadFrames / 2 ? kLeadFrames - queued : 0;
    buffer_.assign(static_cast<size_t>((pad + frames) * 2), 0.0f);
    mixer.advance(frames, buffer_.data() + pad * 2);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<uint32_t>(buffer_.size() * sizeof(float)));
}

}  // namespace engine
