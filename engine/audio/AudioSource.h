#pragma once
// A sound emitter on an object: one clip voice (play/stop/pause, loops while `loop` is set) and
// any number of one-shot voices that overlap and never loop. Volume and loop are live: changing
// them changes what is already playing. Disabling or destroying the source stops its voices.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Assigning a clip stops the clip voice; {} removes it.
    void setClip(std::shared_ptr<const AudioClip> c);
    float volume() const { return channel_->volume; }
    void setVolume(float v);
    bool loop() const { return channel_->loop; }
    void setLoop(bool on);

    // (Re)starts the clip voice from the beginning; nothing without a clip.
    void play();
    void playOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1.0f);
    // Stops the clip voice and every one-shot of this source.
    void stop();
    void pause();
    void unpause();
    // The clip voice is sounding (not paused, not finished).
    bool isPlaying() const;

    // Stable id in the audio record (the component's creation index).
    uint64_t sourceId() const { return creationIndex(); }

protected:
    void onDisable() override;

private:
    std::shared_ptr<const AudioClip> clip_;
    Mixer::ChannelRef channel_ = std::make_shared<Mixer::Channel>();
    uint64_t voice_ = 0;
};

}  // namespace engine
