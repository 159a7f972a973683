/*
 * Builds clips from WAV bytes, WAV files or raw float samples, all ending as 48 kHz stereo float.
 * A file is read whole and handed to fromWav, which walks the chunks, decodes each sample to float
 * and resamples. Samples made in code skip the decoding and join at the resampling step. Input
 * that is rejected logs a warning and yields nullptr, so callers must check the result.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Assembling the value byte by byte works on any host byte order and alignment. The top byte is
// widened first because shifting it as a signed int could reach the sign bit.
uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// One sample of `bits` at p, as a float in [-1, 1].
float decodeSample(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        if (bits == 32) {
            uint32_t u = le32(p);
            float f;
            std::memcpy(&f, &u, 4);
            // NaN or infinity becomes silence here, since one such sample would spoil whatever it
            // is mixed with.
            return std::isfinite(f) ? f : 0.0f;
        }
        uint64_t u = le32(p) | (uint64_t(le32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &u, 8);
        return std::isfinite(d) ? static_cast<float>(d) : 0.0f;
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives
            // 127/128.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(le16(p)) / 32768.0f;
        case 24: {
            // Copies the sign bit of the 24-bit value into the top byte, so the bytes FF FF FF
            // read as -1 and not 16777215.
            int32_t v = static_cast<int32_t>(p[0] | (p[1] << 8) | (uint32_t(p[2]) << 16) |
                                             (p[2] & 0x80 ? 0xFF000000u : 0u));
            return v / 8388608.0f;
        }
        default:
            return static_cast<int32_t>(le32(p)) / 2147483648.0f;
    }
}

// Interleaved frames of `channels` at `rate` -> stereo at 48 kHz (linear interpolation).
std::vector<float> toStereo48k(std::span<const float> in, int channels, int rate) {
    const size_t frames = in.size() / static_cast<size_t>(channels);
    // Mono input answers for both output channels.
    auto at = [&](size_t f, int c) { return in[f * channels + (channels == 1 ? 0 : c)]; };
    std::vector<float> out;
    if (rate == AudioClip::kSampleRate) {
        out.resize(frames * 2);
        for (size_t f = 0; f < frames; ++f) {
            out[f * 2] = at(f, 0);
            out[f * 2 + 1] = at(f, 1);
        }
        return out;
    }
    // Source frames per output frame: 24000 Hz gives 0.5, so 100 frames become 200, and output
    // frame 3 lies at 1.5, midway between source frames 1 and 2.
    const double step = static_cast<double>(rate) / AudioClip::kSampleRate;
    const size_t outFrames = static_cast<size_t>(std::llround(frames / step));
    out.resize(outFrames * 2);
    for (size_t f = 0; f < outFrames; ++f) {
        const double src = f * step;
        const size_t i = static_cast<size_t>(src);
        const float t = static_cast<float>(src - i);
        // The last source frame has no successor and is held instead of reading past the end.
        const size_t j = i + 1 < frames ? i + 1 : i;
        for (int c = 0; c < 2; ++c) {
            const float a = at(i < frames ? i : frames - 1, c), b = at(j < frames ? j : frames - 1, c);
            out[f * 2 + c] = a + (b - a) * t;
        }
    }
    return out;
}

std::optional<std::vector<float>> decodeWav(std::span<const uint8_t> b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0, blockAlign = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Chunks may come in any order, so this loop only notes where the samples lie; decoding waits
    // until the format is known. Unknown chunks are stepped over.
    while (pos + 8 <= b.size()) {
        const uint8_t* h = b.data() + pos;
        const uint32_t size = le32(h + 4);
        const size_t body = pos + 8;
        const size_t avail = b.size() - body;
        if (std::memcmp(h, "fmt ", 4) == 0) {
            if (size < 16 || size > avail) return std::nullopt;
            format = le16(h + 8);
            channels = le16(h + 10);
            rate = le32(h + 12);
            blockAlign = le16(h + 20);
            bits = le16(h + 22);
            if (format == 0xFFFE && size >= 40) format = le16(h + 8 + 24);  // sub-format GUID's first word
        } else if (std::memcmp(h, "data", 4) == 0) {
            data = b.data() + body;
            dataSize = size <= avail ? size : avail;  // tolerate a truncated last chunk
        }
        if (size > avail) break;
        // RIFF pads chunks to an even size: a 5-byte body is followed by one filler byte.
        pos = body + size + (size & 1);
    }
    const bool isFloat = format == 3;
    if (!data || (format != 1 && format != 3) || channels < 1 || channels > 16 || rate < 1000 ||
        rate > 384000)
        return std::nullopt;
    if (isFloat ? (bits != 32 && bits != 64) : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return std::nullopt;
    const uint32_t bytesPerSample = static_cast<uint32_t>(bits / 8);
    // Raising a too small frame size keeps frames from overlapping and the divisor below above
    // zero: 16-bit stereo needs at least 4. A larger declared size is kept as the stride.
    if (blockAlign < bytesPerSample * channels) blockAlign = bytesPerSample * channels;
    // Rounds down, so a partial frame at the end is dropped and reads stay inside the data.
    const size_t frames = dataSize / blockAlign;
    const int keep = channels >= 2 ? 2 : 1;
    std::vector<float> in(frames * keep);
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < keep; ++c)
            in[f * keep + c] = decodeSample(data + f * blockAlign + c * bytesPerSample, bits, isFloat);
    return toStereo48k(in, keep, static_cast<int>(rate));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::fromWav(std::span<const uint8_t> bytes, std::string name) {
    auto pcm = decodeWav(bytes);
    if (!pcm) {
        log::warn("audio: not a readable WAV file: " + name);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(*pcm));
}

std::shared_ptr<AudioClip> AudioClip::loadWavFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        log::warn("audio: cannot open " + path.string());
        return nullptr;
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    // The clip is named after the file without folder or extension: sfx/hit.wav becomes "hit".
    return fromWav(bytes, path.stem().string());
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::span<const float> samples,
                                                  int channels, int sampleRate) {
    // The channel check must come first, as the count is a divisor below.
    if ((channels != 1 && channels != 2) || sampleRate < 1000 || sampleRate > 384000) {
        log::warn("audio: unsupported clip layout for " + name);
        return nullptr;
    }
    // Keeps whole frames only: 5 stereo samples become 4.
    std::vector<float> clean(samples.begin(), samples.begin() + (samples.size() / channels) * channels);
    for (float& s : clean)
        if (!std::isfinite(s)) s = 0.0f;
    return std::make_shared<AudioClip>(std::move(name), toStereo48k(clean, channels, sampleRate));
}

}  // namespace engine
