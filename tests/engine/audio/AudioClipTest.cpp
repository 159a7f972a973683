/*
 * Builds small WAV files in memory and checks what the clip decoder makes of them. Whatever sample
 * format, channel count or rate goes in, the result is read as interleaved stereo floats at 48
 * kHz, so frame n sits at indices 2n and 2n + 1. Malformed input has to give an empty result and
 * not a partial clip, except for an oversized data chunk, which is cut to the bytes present. The
 * last test takes the same bytes through a file and the resource loader, after setting the assets
 * folder and installing audio.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using engine::AudioClip;

namespace {

// WAV numbers are little-endian: 0x1234 is stored as 34 12.
void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// A minimal WAV with a fmt chunk and a data chunk holding `data` verbatim.
std::vector<uint8_t> wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data, bool extraChunk = false) {
    std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
    // The RIFF size stays 0. The valid files below decode all the same, so these tests do not
    // depend on that field.
    put32(b, 0);
    b.insert(b.end(), {'W', 'A', 'V', 'E'});
    if (extraChunk) {  // an odd-sized chunk before fmt, with its pad byte
        b.insert(b.end(), {'L', 'I', 'S', 'T'});
        // The size says 3 but four bytes follow, because RIFF chunks are padded to an even length.
        // A reader that skips just 3 would land on the pad byte and miss the fmt chunk.
        put32(b, 3);
        b.insert(b.end(), {1, 2, 3, 0});
    }
    b.insert(b.end(), {'f', 'm', 't', ' '});
    // The fields that follow add up to 16 bytes: 2 + 2 + 4 + 4 + 2 + 2.
    put32(b, 16);
    put16(b, format);
    put16(b, channels);
    put32(b, rate);
    // Bytes per second, for example 48000 * 1 * 16 / 8 = 96000.
    put32(b, rate * channels * bits / 8);
    put16(b, static_cast<uint16_t>(channels * bits / 8));
    put16(b, bits);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

}  // namespace

TEST(AudioClip, DecodesPcmFormatsToStereo48k) {
    engine::log::setEnabled(false);
    // 16-bit mono: full negative, zero, half positive.
    std::vector<uint8_t> d16;
    // Full scale is 32768, so the three samples become -1, 0 and 0.5.
    for (int16_t s : {int16_t(-32768), int16_t(0), int16_t(16384)}) put16(d16, static_cast<uint16_t>(s));
    auto c = AudioClip::fromWav(wav(1, 1, 48000, 16, d16, true), "m16");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->frameCount(), 3);
    EXPECT_FLOAT_EQ(c->samples()[0], -1.0f);
    EXPECT_FLOAT_EQ(c->samples()[1], -1.0f);  // mono is copied to both channels
    // Index 4 is the left channel of the third frame.
    EXPECT_FLOAT_EQ(c->samples()[4], 0.5f);

    // 8-bit stereo and 24-bit stereo.
    auto c8 = AudioClip::fromWav(wav(1, 2, 48000, 8, {0, 255, 128, 128}));
    ASSERT_TRUE(c8);
    EXPECT_FLOAT_EQ(c8->samples()[0], -1.0f);
    // 8-bit WAV samples are unsigned around 128: 0 gives -128/128 and 255 gives 127/128.
    EXPECT_NEAR(c8->samples()[1], 127.0f / 128, 1e-6);
    // Low byte first, the two samples are -8388608 and 8388607, the ends of the 24-bit range.
    auto c24 = AudioClip::fromWav(wav(1, 2, 48000, 24, {0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F}));
    ASSERT_TRUE(c24);
    EXPECT_FLOAT_EQ(c24->samples()[0], -1.0f);
    EXPECT_NEAR(c24->samples()[1], 1.0f, 1e-6);

    // 32-bit float; a 24 kHz clip is resampled to twice the frames, so its length is kept.
    std::vector<uint8_t> df;
    for (float f : {0.25f, -0.25f}) {
        uint32_t u;
        // Copies the bit pattern of the float; a cast would convert the value instead.
        std::memcpy(&u, &f, 4);
        put32(df, u);
    }
    // Format 3 is IEEE float, where the cases above use 1 for PCM.
    auto cf = AudioClip::fromWav(wav(3, 1, 24000, 32, df));
    ASSERT_TRUE(cf);
    EXPECT_EQ(cf->frameCount(), 4);
    EXPECT_FLOAT_EQ(cf->samples()[0], 0.25f);
    EXPECT_DOUBLE_EQ(cf->length(), 4.0 / 48000);
}

TEST(AudioClip, RejectsMalformedFiles) {
    engine::log::setEnabled(false);
    const std::vector<uint8_t> ok = wav(1, 1, 48000, 16, {0, 0});
    // The unchanged file must load, so that each rejection below comes from what was altered.
    EXPECT_TRUE(AudioClip::fromWav(ok));
    EXPECT_FALSE(AudioClip::fromWav(std::vector<uint8_t>{}));
    // 20 bytes hold the 12-byte RIFF header and the 8-byte header of the fmt chunk, but none of
    // its fields.
    EXPECT_FALSE(AudioClip::fromWav(std::vector<uint8_t>(ok.begin(), ok.begin() + 20)));  // cut inside fmt
    EXPECT_FALSE(AudioClip::fromWav(wav(2, 1, 48000, 16, {0, 0})));                       // ADPCM
    EXPECT_FALSE(AudioClip::fromWav(wav(1, 0, 48000, 16, {0, 0})));                       // no channels
    EXPECT_FALSE(AudioClip::fromWav(wav(1, 1, 48000, 12, {0, 0})));                       // odd bit depth
    EXPECT_FALSE(AudioClip::fromWav(wav(1, 1, 0, 16, {0, 0})));                           // no rate
    // A chunk size pointing far past the end is clipped to what is there, not read beyond it.
    std::vector<uint8_t> lying = wav(1, 1, 48000, 16, {1, 0, 2, 0});
    // With 4 data bytes at the end, the size field starts 8 bytes from the end. Setting its low
    // two bytes makes it claim 65535, while 4 bytes still give 2 mono frames.
    lying[lying.size() - 8] = 0xFF;
    lying[lying.size() - 7] = 0xFF;
    auto c = AudioClip::fromWav(lying);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->frameCount(), 2);
}

TEST(AudioClip, FromSamplesKeepsLengthAndCleansValues) {
    std::vector<float> tone(24000, 0.5f);
    tone[3] = std::numeric_limits<float>::quiet_NaN();
    auto c = AudioClip::fromSamples("tone", tone, 1, 48000);
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ(c->length(), 0.5);
    // Mono sample 3 lands at stereo indices 6 and 7, and its NaN has become silence.
    EXPECT_EQ(c->samples()[6], 0.0f);
    EXPECT_FALSE(AudioClip::fromSamples("bad", tone, 3, 48000));
}

#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/core/Resources.h"
#include "support/TempDir.h"

TEST(AudioClip, LoadsThroughResourcesFromTheAssetsFolder) {
    engine::log::setEnabled(false);
    const testsupport::TempDir tmp("voltkin-audio");
    const std::filesystem::path& dir = tmp.path;
    std::filesystem::create_directories(dir / "BuildIn/SE");
    const auto bytes = wav(1, 1, 48000, 16, {0, 0, 0, 0, 0, 0});
    std::ofstream(dir / "BuildIn/SE/hit.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The assets folder and the cache are global. Both are put back at the end, so later tests do
    // not look in the temporary folder or get this clip.
    const auto oldDir = engine::Resources::assetsDir();
    engine::Resources::setAssetsDir(dir);
    engine::Audio::install();
    // The name carries no extension; the file on disk is hit.wav.
    auto clip = engine::Resources::load<AudioClip>("BuildIn/SE/hit");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), 3);
    EXPECT_FALSE(engine::Resources::load<AudioClip>("BuildIn/SE/missing"));
    // This path would lead to the existing file, yet a name containing ".." is refused.
    EXPECT_FALSE(engine::Resources::load<AudioClip>("BuildIn/SE/../SE/hit"));
    engine::Resources::clearCache();
    engine::Resources::setAssetsDir(oldDir);
}
