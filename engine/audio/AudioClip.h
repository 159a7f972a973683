#pragma once
// A sound held in memory as 48 kHz interleaved stereo float, whatever it was made from. Clips are
// immutable once built, so voices may share them freely.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // Decodes a RIFF/WAVE file: PCM 8/16/24/32-bit or 32/64-bit float, any channel count (more
    // than two keep the first two), any rate (resampled linearly). Malformed data gives nullptr.
    static std::shared_ptr<AudioClip> fromWav(std::span<const uint8_t> bytes, std::string name = {});
    static std::shared_ptr<AudioClip> loadWavFile(const std::filesystem::path& path);
    // Clips made in code: `channels` is 1 or 2, samples interleaved, at `sampleRate` Hz.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, std::span<const float> samples,
                                                  int channels = 1, int sampleRate = kSampleRate);

    const std::string& name() const { return name_; }
    // Length in seconds.
    double length() const { return static_cast<double>(frameCount()) / kSampleRate; }
    int64_t frameCount() const { return static_cast<int64_t>(samples_.size() / kChannels); }
    // Interleaved L/R at 48 kHz.
    const std::vector<float>& samples() const { return samples_; }

    // Built through the factories above; public only for make_shared.
    AudioClip(std::string name, std::vector<float> stereo48k)
        : name_(std::move(name)), samples_(std::move(stereo48k)) {}

private:
    std::string name_;
    std::vector<float> samples_;
};

}  // namespace engine
