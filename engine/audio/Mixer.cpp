/*
 * Holds the playing voices and moves them forward by a number of frames, mixing them into a stereo
 * buffer if one is given. Each voice shares its channel with whoever started it, so volume, loop
 * and pause changes take effect at the next advance.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

uint64_t Mixer::start(std::shared_ptr<const AudioClip> clip, ChannelRef channel, float scale,
                      bool followsLoop) {
    // 0 means no voice; active rejects it.
    if (!clip || !channel) return 0;
    const uint64_t id = nextId_++;
    voices_.push_back(Voice{id, std::move(clip), std::move(channel), scale, followsLoop});
    return id;
}

void Mixer::stop(uint64_t voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::stopChannel(const Channel* channel) {
    std::erase_if(voices_, [channel](const Voice& v) { return v.channel.get() == channel; });
}

void Mixer::stopAll() {
    voices_.clear();
}

bool Mixer::active(uint64_t voice) const {
    return voice != 0 &&
           std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

int64_t Mixer::position(uint64_t voice) const {
    for (const auto& v : voices_)
        if (v.id == voice) return v.pos;
    return 0;
}

void Mixer::advance(int64_t frames, float* out) {
    if (frames <= 0) return;
    if (out) std::fill(out, out + frames * 2, 0.0f);
    for (auto& v : voices_) {
        // A paused voice keeps its position and is spared from removal below.
        if (v.channel->paused) continue;
        const int64_t len = v.clip->frameCount();
        const bool loops = v.followsLoop && v.channel->loop && len > 0;
        if (out) {
            const float gain = v.channel->volume * v.scale;
            const float* s = v.clip->samples().data();
            int64_t p = v.pos;
            for (int64_t f = 0; f < frames; ++f, ++p) {
                if (p >= len) {
                    if (!loops) break;
                    p = 0;
                }
                out[f * 2] += s[p * 2] * gain;
                out[f * 2 + 1] += s[p * 2 + 1] * gain;
            }
        }
        // Positions move even without a buffer, so voices end on the same frame either way.
        v.pos += frames;
        // With 1000 frames of clip, position 900 plus 800 wraps to 700, where the mixing loop also
        // stops.
        if (loops) v.pos %= len;
    }
    // A voice that reached its end is done; a looping one wrapped above and never reaches it.
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.channel->paused && v.pos >= v.clip->frameCount(); });
    if (out) {
        // Clamping waits for the full sum, so loud voices can still cancel or be lowered by the
        // master volume.
        for (int64_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i] * master_, -1.0f, 1.0f);
    }
}

}  // namespace engine
