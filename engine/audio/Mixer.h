#pragma once
// The project's own mixer. Voices read a clip at 48 kHz and sum into stereo float. The mixer only
// moves when a back end asks it to render, so in headless mode (no output buffer) voices still
// advance frame-exactly on the virtual clock and "is it playing?" is deterministic.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Mixer {
public:
    // Shared by a source and its voices, so volume, pause and loop changes reach what is playing.
    struct Channel {
        float volume = 1.0f;
        bool paused = false;
        bool loop = false;
    };
    using ChannelRef = std::shared_ptr<Channel>;

    // Starts a voice at the clip's beginning. `followsLoop`: the voice loops while channel->loop is
    // set (a source's clip voice); one-shots never loop. Returns 0 for an empty clip or channel.
    uint64_t start(std::shared_ptr<const AudioClip> clip, ChannelRef channel, float scale, bool followsLoop);
    void stop(uint64_t voice);
    void stopChannel(const Channel* channel);
    void stopAll();
    // True until the voice has played to its end or was stopped (paused voices still count).
    bool active(uint64_t voice) const;
    size_t voiceCount() const { return voices_.size(); }
    // Position of a voice in frames (0 when gone).
    int64_t position(uint64_t voice) const;

    // Advances every unpaused voice by `frames`; when `out` is given (frames * 2 floats) the mix is
    // written there, scaled by the master volume and clipped to [-1, 1].
    void advance(int64_t frames, float* out);

    void setMasterVolume(float v) { master_ = v < 0 ? 0 : v; }
    float masterVolume() const { return master_; }

private:
    struct Voice {
        uint64_t id;
        std::shared_ptr<const AudioClip> clip;
        ChannelRef channel;
        float scale;
        bool followsLoop;
        int64_t pos = 0;
    };
    std::vector<Voice> voices_;
    uint64_t nextId_ = 1;
    float master_ = 1.0f;
};

}  // namespace engine
