/*
 * Turns a component's sound requests into mixer voices. Requests are recorded before they are
 * acted on, so the record also holds those that start nothing, such as play on a disabled source.
 * The clip voice and the one-shots share one channel, through which volume and pause reach them
 * all; voice_ identifies the clip voice alone, with 0 for none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {
namespace {
std::string_view nameOf(const std::shared_ptr<const AudioClip>& c) {
    return c ? std::string_view(c->name()) : std::string_view();
}
}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    // Matching by channel also ends one-shots, whose ids are not kept.
    if (Audio::alive()) Audio::mixer().stopChannel(channel_.get());
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> c) {
    Audio::record("setClip", sourceId(), nameOf(c), 0);
    Audio::mixer().stop(voice_);
    voice_ = 0;
    clip_ = std::move(c);
}

void AudioSource::setVolume(float v) {
    channel_->volume = std::clamp(v, 0.0f, 1.0f);
    Audio::record("volume", sourceId(), nameOf(clip_), channel_->volume);
}

void AudioSource::setLoop(bool on) {
    channel_->loop = on;
    Audio::record("loop", sourceId(), nameOf(clip_), on ? 1.0f : 0.0f);
}

void AudioSource::play() {
    Audio::record("play", sourceId(), nameOf(clip_), channel_->volume);
    auto& m = Audio::mixer();
    m.stop(voice_);
    voice_ = 0;
    // The pause flag is shared, so playing also resumes one-shots that were paused.
    channel_->paused = false;
    if (clip_ && isActiveAndEnabled()) voice_ = m.start(clip_, channel_, 1.0f, true);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    Audio::record("playOneShot", sourceId(), nameOf(c), volumeScale);
    if (c && isActiveAndEnabled())
        Audio::mixer().start(std::move(c), channel_, std::max(0.0f, volumeScale), false);
}

void AudioSource::stop() {
    Audio::record("stop", sourceId(), nameOf(clip_), 0);
    Audio::mixer().stopChannel(channel_.get());
    voice_ = 0;
    channel_->paused = false;
}

void AudioSource::pause() {
    Audio::record("pause", sourceId(), nameOf(clip_), 0);
    channel_->paused = true;
}

void AudioSource::unpause() {
    Audio::record("unpause", sourceId(), nameOf(clip_), 0);
    channel_->paused = false;
}

bool AudioSource::isPlaying() const {
    // voice_ may still hold the id of a finished voice, so the mixer is asked whether it is live.
    return !channel_->paused && Audio::mixer().active(voice_);
}

void AudioSource::onDisable() {
    Audio::mixer().stopChannel(channel_.get());
    voice_ = 0;
}

}  // namespace engine
