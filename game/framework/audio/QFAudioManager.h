#pragma once
// Sound effects on one source, the music track (the game's looped walking sound) on another.
//
// The player's sound setting governs requests to play: while it is off (or before the player
// service exists) PlaySE and PlayBGM do nothing and PlayBGM answers false. Stop requests are
// always honoured, and switching the setting off stops what is playing. A track source that
// holds a clip (even a stopped one) refuses a new PlayBGM until StopBGM removes it.
//
// Clips load from "BuildIn/SE/<name>" and "BuildIn/BGM/<name>" at every request. Volumes start
// at 1 and change only through SetSEVolume / SetBgmVolume, which also reach what is playing.
//
//   QFAudioManager::I()->PlaySE("hit", false);
//   QFAudioManager::I()->PlayBGM("walk", true);   // false while a track is assigned
//   QFAudioManager::I()->StopBGM();
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/base/QFSingletonComponent.h"
#include "game/base/resource/QFResource.h"

class QFAudioManager : public QFSingletonComponent<QFAudioManager> {
public:
    explicit QFAudioManager(bool isDontDestroy = false) : QFSingletonComponent(isDontDestroy) {}
    ~QFAudioManager() override;

    // Set on the scene object.
    engine::Ref<engine::AudioSource> seSource;
    engine::Ref<engine::AudioSource> bgmSource;

    // One one-shot of the effect; the loop flag is stored on the source but a one-shot never
    // repeats.
    void PlaySE(std::string_view seName, bool isLoop = false);
    void StopSE();
    bool PlayBGM(std::string_view name, bool isLoop, LoadType loadType = LoadType::BuildIn);
    // Stops the track and removes its clip.
    void StopBGM();
    void SetSEVolume(float Volume);
    void SetBgmVolume(float Volume);
    void PauseBGM();
    void UnPauseBGM();
    bool IsBGMPlaying() const;

    // Fades run on the unscaled clock, like all sound.
    void FadeInBGM(std::string_view path, float time, bool isLoop, LoadType loadType = LoadType::BuildIn);
    void FadeOutBGM(float time);
    void CrossFadeBGM(std::string_view path, float outTime, float inTime, bool isLoop,
                      LoadType loadType = LoadType::BuildIn);

    engine::Ref<engine::AudioSource> SESource() const { return seSource; }
    engine::Ref<engine::AudioSource> BgmSource() const { return bgmSource; }
    float SeVolume() const { return _seVolume; }
    float BgmVolume() const { return _bgmVolume; }

    // The player's sound setting as requests see it: off without a player service.
    static bool IsSoundOn();

protected:
    void awake() override;
    // Notices the sound setting being switched off.
    void update() override;
    void onDestroy() override;

private:
    float _seVolume = 1.0f;
    float _bgmVolume = 1.0f;
    engine::tw::Tween BgmFadeProcess;
    bool _wasSoundOn = false;
};
