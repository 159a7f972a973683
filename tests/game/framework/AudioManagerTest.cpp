/*
 * Drives the audio manager in a headless app and checks what reaches its two sources, one for
 * effects and one for the background track. Requests go in through the manager; results are read
 * from the recorded audio calls, the mixer's voice count, and the track source's clip and volume.
 * The player record is shared state: its EnableSound flag decides whether requests are accepted,
 * and changing it acts on what is already playing. Time passes when a test steps the app, so
 * lengths and fades are checked by counting frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PopupHarness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/framework/audio/GAM.h"
#include "game/framework/audio/QFAudioManager.h"

namespace {

using engine::Audio;
using engine::AudioCall;
using engine::Ref;

// The length matters because tests count frames against it: 0.1 s makes a tenth of kSampleRate
// samples. The cast drops a fractional sample.
std::shared_ptr<engine::AudioClip> clip(const char* name, double seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate), 0.25f);
    return engine::AudioClip::fromSamples(name, samples);
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.Start();
        // Registered under these paths so that the manager can be asked for the bare names "hit",
        // "walk" and "other".
        engine::Resources::add<engine::AudioClip>("BuildIn/SE/hit", [] { return clip("hit", 0.1); });
        engine::Resources::add<engine::AudioClip>("BuildIn/BGM/walk", [] { return clip("walk", 0.5); });
        engine::Resources::add<engine::AudioClip>("BuildIn/BGM/other", [] { return clip("other", 0.5); });
        audio_ = MakeManager();
    }
    void TearDown() override { h_.Stop(); }

    // Wires the two sources by hand, each on its own child object, so that calls can be told apart
    // by source id.
    static Ref<QFAudioManager> MakeManager() {
        auto go = engine::GameObject::create("Audio");
        auto m = go->addComponent<QFAudioManager>();
        m->seSource = engine::GameObject::create("SE", go)->addComponent<engine::AudioSource>();
        m->bgmSource = engine::GameObject::create("BGM", go)->addComponent<engine::AudioSource>();
        return m;
    }

    // The recorded requests of one source, as "op:clip".
    std::vector<std::string> Ops(const Ref<engine::AudioSource>& source) const {
        // Keeps the recorded order and drops requests of other kinds, so a volume change does not
        // disturb the expected lists.
        std::vector<std::string> out;
        for (const AudioCall& c : Audio::calls())
            if (c.source == source->sourceId() && (c.op == "play" || c.op == "playOneShot" || c.op == "stop"))
                out.push_back(c.op + ":" + c.clip);
        return out;
    }
    // Returns "" when no clip is assigned. A track that has finished still gives its name, so this
    // does not say whether it plays.
    std::string TrackClip() const {
        const auto& c = audio_->bgmSource->clip();
        return c ? c->name() : "";
    }

    FrameworkHarness h_;
    Ref<QFAudioManager> audio_;
};

TEST_F(AudioManagerTest, GatingTable) {
    using Strings = std::vector<std::string>;
    struct Case {
        const char* what;
        bool playerService;
        bool sound;
        bool trackAssigned;  // "walk" assigned (and stopped) before the request
        bool isLoop;
        bool expectBgm;       // PlayBGM("other") answer
        Strings expectSe;     // effect source after PlaySE("hit")
        Strings expectTrack;  // track source after PlayBGM("other")
        std::string expectClip;
        bool expectTrackLoop;
    };
    // PlayBGM is accepted when a player service exists, sound is on and no track is assigned. An
    // assigned track blocks a new track but not an effect.
    const Case cases[] = {
        {"no player service", false, true, false, true, false, {}, {}, "", false},
        {"sound off", true, false, false, true, false, {}, {}, "", false},
        {"sound off, track assigned", true, false, true, true, false, {}, {}, "walk", false},
        {"sound on", true, true, false, true, true, {"playOneShot:hit"}, {"play:other"}, "other", true},
        {"sound on, no loop",
         true,
         true,
         false,
         false,
         true,
         {"playOneShot:hit"},
         {"play:other"},
         "other",
         false},
        {"sound on, track assigned", true, true, true, true, false, {"playOneShot:hit"}, {}, "walk", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Start stops the previous app first, which drops the game manager of the last case;
        // without that, "no player service" would depend on the order of cases.
        h_.Start();
        if (c.playerService) h_.Player(c.sound, false);
        audio_ = MakeManager();
        // Assigned but not started, so a refusal here comes from the clip being set, not from
        // sound being heard.
        if (c.trackAssigned)
            audio_->bgmSource->setClip(engine::Resources::load<engine::AudioClip>("BuildIn/BGM/walk"));
        // Cleared after the set-up, so the lists compared below hold the two requests under test
        // alone.
        Audio::clearCalls();

        audio_->PlaySE("hit", c.isLoop);
        // A refused request also has to leave the source's clip and loop flag as they were, which
        // the last two checks cover.
        EXPECT_EQ(audio_->PlayBGM("other", c.isLoop), c.expectBgm);
        EXPECT_EQ(Ops(audio_->seSource), c.expectSe);
        EXPECT_EQ(Ops(audio_->bgmSource), c.expectTrack);
        EXPECT_EQ(TrackClip(), c.expectClip);
        EXPECT_EQ(audio_->bgmSource->loop(), c.expectTrackLoop);
    }
}

TEST_F(AudioManagerTest, AnEffectPlaysOnceWhateverItsLoopFlagAndATrackLoopsOnlyWhenAsked) {
    h_.Player(true, false);
    audio_->PlaySE("hit", true);
    EXPECT_EQ(Audio::mixer().voiceCount(), 1u);
    h_.app().runFrames(12);  // 0.2 s: twice the effect's length
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);

    ASSERT_TRUE(audio_->PlayBGM("walk", true));
    h_.app().runFrames(60);  // 1 s: twice the track's length
    EXPECT_TRUE(audio_->IsBGMPlaying());
    // Needed before the second PlayBGM, which would be refused while the looping track is
    // assigned.
    audio_->StopBGM();
    ASSERT_TRUE(audio_->PlayBGM("walk", false));
    h_.app().runFrames(60);
    EXPECT_FALSE(audio_->IsBGMPlaying());
    EXPECT_EQ(TrackClip(), "walk");  // finished but still assigned
    // Reaching the end of a track does not free the source; StopBGM has to remove the clip before
    // another track is accepted.
    EXPECT_FALSE(audio_->PlayBGM("other", true));
}

TEST_F(AudioManagerTest, SecondTrackIsRefusedUntilStopBGMRemovesTheFirst) {
    h_.Player(true, false);
    EXPECT_TRUE(audio_->PlayBGM("walk", true));
    EXPECT_FALSE(audio_->PlayBGM("other", true));
    EXPECT_TRUE(audio_->IsBGMPlaying());
    EXPECT_EQ(TrackClip(), "walk");
    audio_->StopBGM();
    EXPECT_EQ(TrackClip(), "");
    EXPECT_TRUE(audio_->PlayBGM("other", true));
    EXPECT_EQ(TrackClip(), "other");
}

TEST_F(AudioManagerTest, StopsAreHonouredWhileSoundIsOffAndSwitchingSoundOffStopsWhatPlays) {
    auto& player = h_.Player(true, false);
    ASSERT_TRUE(audio_->PlayBGM("walk", true));
    audio_->PlaySE("hit", false);
    // No frame runs between this and the stop calls, so the silence checked below comes from those
    // calls and not from the per-frame reaction to the setting.
    player.EnableSound = false;
    audio_->StopBGM();
    audio_->StopSE();
    EXPECT_FALSE(audio_->IsBGMPlaying());
    EXPECT_EQ(TrackClip(), "");
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);

    // Switched off while playing, with no stop request: the next frame stops it.
    player.EnableSound = true;
    // Runs a frame with sound on again, so that the next track starts from a settled state.
    h_.app().step();
    ASSERT_TRUE(audio_->PlayBGM("walk", true));
    audio_->PlaySE("hit", false);
    player.EnableSound = false;
    // One frame is enough: the track is stopped and its clip removed, and the effect's voice ends
    // too.
    h_.app().step();
    EXPECT_FALSE(audio_->IsBGMPlaying());
    EXPECT_EQ(TrackClip(), "");
    EXPECT_EQ(Audio::mixer().voiceCount(), 0u);

    // And on again, a new track is accepted.
    player.EnableSound = true;
    EXPECT_TRUE(audio_->PlayBGM("other", true));
}

TEST_F(AudioManagerTest, AMissingClipIsAcceptedButAssignsNothing) {
    h_.Player(true, false);
    // The answer is true although nothing was loaded, so true does not prove that a track plays.
    // The source stays free and the next request succeeds.
    EXPECT_TRUE(audio_->PlayBGM("nothing_here", true));
    EXPECT_EQ(TrackClip(), "");
    EXPECT_TRUE(audio_->PlayBGM("walk", true));
    audio_->PlaySE("nothing_here", false);
    EXPECT_EQ(Audio::mixer().voiceCount(), 1u);  // only the track
}

TEST_F(AudioManagerTest, VolumesReachWhatPlaysWhateverTheSoundSetting) {
    auto& player = h_.Player(true, false);
    EXPECT_FLOAT_EQ(audio_->SeVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio_->BgmVolume(), 1.0f);
    ASSERT_TRUE(audio_->PlayBGM("walk", true));
    audio_->SetBgmVolume(0.0f);
    EXPECT_FLOAT_EQ(audio_->bgmSource->volume(), 0.0f);
    EXPECT_TRUE(player.EnableSound);

    // The player's volume setters reach the loaded manager.
    ASSERT_TRUE(PlayerService::ApplySeVolume);
    // Called through the player service rather than on the manager, to check that the two are
    // connected.
    PlayerService::ApplySeVolume(0.3f);
    PlayerService::ApplyBgmVolume(0.6f);
    EXPECT_FLOAT_EQ(audio_->SeVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio_->bgmSource->volume(), 0.6f);
    player.EnableSound = false;
    // Volume is not gated by EnableSound, unlike playing: the source takes 0.5 while sound is off.
    audio_->SetSEVolume(0.5f);
    EXPECT_FLOAT_EQ(audio_->seSource->volume(), 0.5f);
}

TEST_F(AudioManagerTest, FadesRunOnTheUnscaledClockAndFadeOutRemovesTheTrack) {
    h_.Player(true, false);
    // At scale 0 the scaled clock stands still, so a fade that used it would stay at its first
    // value.
    engine::Time::setTimeScale(0.0);
    audio_->SetBgmVolume(0.8f);
    // The fade starts from 0 and rises to the volume set before it, 0.8, not to full volume.
    audio_->FadeInBGM("walk", 0.5f, true);
    EXPECT_FLOAT_EQ(audio_->bgmSource->volume(), 0.0f);
    // At 60 frames a second 32 frames are about 0.53 s, just past the 0.5 s fade.
    h_.app().runFrames(32);
    EXPECT_FLOAT_EQ(audio_->bgmSource->volume(), 0.8f);

    audio_->CrossFadeBGM("other", 0.25f, 0.25f, true);
    // The two halves take 0.25 + 0.25 = 0.5 s; 40 frames are about 0.67 s, so the new track is
    // back at 0.8.
    h_.app().runFrames(40);
    EXPECT_EQ(TrackClip(), "other");
    EXPECT_FLOAT_EQ(audio_->bgmSource->volume(), 0.8f);

    audio_->FadeOutBGM(0.25f);
    // 20 frames are about 0.33 s, past the 0.25 s fade, after which the clip is removed as StopBGM
    // would do.
    h_.app().runFrames(20);
    EXPECT_EQ(TrackClip(), "");
    EXPECT_FALSE(audio_->IsBGMPlaying());
}

TEST_F(AudioManagerTest, GAMInstantiatesTheAudioManagerTemplateWhenNoneIsLoaded) {
    h_.Start();              // no manager in the scene
    EXPECT_FALSE(GAM::I());  // no template registered either
    engine::PrefabRegistry::add(GAM::TemplatePath, [](engine::GameObject& root) {
        auto m = root.addComponent<QFAudioManager>(true);
        m->seSource = root.addComponent<engine::AudioSource>();
    });
    auto made = GAM::I();
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->seSource);
    // The second call has to find the instance made by the first; instantiating the template again
    // would give two managers.
    EXPECT_EQ(GAM::I(), made);
    EXPECT_EQ(engine::World::findAll<QFAudioManager>().size(), 1u);
}

}  // namespace
