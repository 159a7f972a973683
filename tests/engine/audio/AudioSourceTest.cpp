#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldImpl.h"
#include "support/Frames.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> tone(const std::string& name, double seconds, float level) {
    std::vector<float> s(static_cast<size_t>(seconds * 48000), level);
    return AudioClip::fromSamples(name, s, 1, 48000);
}

struct AudioFixture : ::testing::Test {
    void SetUp() override {
        log::setEnabled(false);
        WorldImpl::get().reset();
        Time::reset();
        Audio::useNullDevice();
        Audio::reset();
    }
    void TearDown() override {
        Time::setTimeScale(1);
        WorldImpl::get().reset();
        Audio::reset();
    }
};

}  // namespace

TEST_F(AudioFixture, NullBackEndAdvancesOnTheUnscaledClockAndRecords) {
    auto src = GameObject::create("Audio")->addComponent<AudioSource>();
    src->setClip(tone("walk", 1.0, 0.5f));
    Time::setTimeScale(0);     // sound ignores the time scale
    testsupport::stepFrame();  // frame 1
    src->play();
    EXPECT_TRUE(src->isPlaying());
    testsupport::stepFrames(59);  // frames 2..60: 59/60 s played
    EXPECT_TRUE(src->isPlaying());
    testsupport::stepFrame();  // frame 61 = 1 s after the play in frame 1: the clip has ended
    EXPECT_FALSE(src->isPlaying());

    // Looping keeps the clip voice going; pause holds it; stop ends it.
    src->setLoop(true);
    src->play();
    testsupport::stepFrames(150);
    EXPECT_TRUE(src->isPlaying());
    src->pause();
    EXPECT_FALSE(src->isPlaying());
    src->unpause();
    EXPECT_TRUE(src->isPlaying());
    src->stop();
    EXPECT_FALSE(src->isPlaying());

    const auto& calls = Audio::calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "setClip");
    EXPECT_EQ(calls[0].frame, 0);
    EXPECT_EQ(calls[1].op, "play");
    EXPECT_EQ(calls[1].frame, 1);
    EXPECT_EQ(calls[1].clip, "walk");
    EXPECT_EQ(calls.back().op, "stop");
    EXPECT_EQ(calls.back().frame, 211);
}

TEST_F(AudioFixture, OneShotsOverlapMixAndNeverLoop) {
    auto src = GameObject::create("SE")->addComponent<AudioSource>();
    src->setLoop(true);  // does not apply to one-shots
    auto hit = tone("hit", 0.1, 0.25f);
    src->playOneShot(hit);
    src->playOneShot(hit, 0.5f);
    EXPECT_EQ(Audio::mixer().voiceCount(), 2u);
    EXPECT_FALSE(src->isPlaying());  // one-shots are not the clip voice

    // Both voices sum; the source volume applies live to what is already playing.
    std::vector<float> out(2 * 10);
    Audio::mixer().advance(10, out.data());
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.125f);
    src->setVolume(0.5f);
    Audio::mixer().advance(10, out.data());
    EXPECT_FLOAT_EQ(out[1], (0.25f + 0.125f) * 0.5f);

    testsupport::stepFrames(6);  // 0.1 s
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);

    // stop() also ends one-shots; a destroyed source leaves no voice behind.
    src->playOneShot(hit);
    src->stop();
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
    src->playOneShot(tone("long", 5, 0.1f));
    destroy(src->gameObject().ref());
    testsupport::stepFrame();
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);
}

TEST_F(AudioFixture, PlayWithoutClipOrWhileDisabledDoesNothing) {
    auto src = GameObject::create("SE")->addComponent<AudioSource>();
    src->play();
    EXPECT_FALSE(src->isPlaying());
    src->setClip(tone("a", 1, 0.1f));
    src->gameObject().setActive(false);
    src->play();
    EXPECT_FALSE(src->isPlaying());
    src->gameObject().setActive(true);
    src->play();
    EXPECT_TRUE(src->isPlaying());
    src->setClip({});  // removing the clip stops it
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FALSE(src->clip());
}

// A runner standing still stops the walking track every frame: over a long race the record must
// keep only the latest requests.
TEST_F(AudioFixture, TheRecordKeepsTheLatestRequestsOnly) {
    const size_t asked = Audio::kCallRecordLimit + 100;
    for (size_t i = 0; i < asked; ++i) {
        Audio::record("volume", 1, "walk", static_cast<float>(i));
        if (i % 60 == 0) testsupport::stepFrame();
    }
    const auto& calls = Audio::calls();
    ASSERT_EQ(calls.size(), Audio::kCallRecordLimit);
    EXPECT_EQ(calls.front().value, 100.0f);
    EXPECT_EQ(calls.back().value, static_cast<float>(asked - 1));
    EXPECT_EQ(calls.back().op, "volume");
}
