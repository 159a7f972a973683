/*
 * Plays effects and one music track through two scene-assigned sources, and refuses play requests
 * while the player's sound setting is off. The setting is polled in update, which silences both
 * sources when it goes off. The stored volumes are written to a source at each play, and the music
 * volume is also where a fade-in ends. The fades share one tween handle, so a new fade replaces
 * the running one; a cross-fade is a fade-out whose completion calls FadeInBGM.
 */
#include "game/framework/audio/QFAudioManager.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/tween/Tw.h"
#include "game/base/constants/ResourcesData.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"

namespace {

std::string join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

}  // namespace

QFAudioManager::~QFAudioManager() = default;

bool QFAudioManager::IsSoundOn() {
    auto player = Service::Player();
    return player && player->Sound();
}

void QFAudioManager::awake() {
    QFSingletonComponent::awake();
    // Seeds the comparison in update, so a setting that goes off between here and the first update
    // still counts as a switch.
    _wasSoundOn = IsSoundOn();
    // The player's volume setters reach whichever audio manager is loaded when they run.
    PlayerService::ApplySeVolume = [](float v) {
        // The hook captures nothing, so it keeps no pointer to a destroyed manager; with none
        // loaded the call does nothing.
        if (auto audio = QFAudioManager::I()) audio->SetSEVolume(v);
    };
    PlayerService::ApplyBgmVolume = [](float v) {
        if (auto audio = QFAudioManager::I()) audio->SetBgmVolume(v);
    };
}

void QFAudioManager::update() {
    const bool on = IsSoundOn();
    // Only the change from on to off acts. Staying off stops nothing again, and switching back on
    // does not restart the music.
    if (_wasSoundOn && !on) {
        StopSE();
        StopBGM();
    }
    _wasSoundOn = on;
}

void QFAudioManager::onDestroy() {
    BgmFadeProcess.kill();
}

void QFAudioManager::PlaySE(std::string_view seName, bool isLoop) {
    if (!IsSoundOn() || !seSource) return;
    auto clip = QFResource::LoadAudioClip(join(ResourcesData::SE, seName));
    seSource->setClip(clip);
    seSource->setVolume(_seVolume);
    seSource->setLoop(isLoop);
    seSource->playOneShot(clip);
}

void QFAudioManager::StopSE() {
    if (seSource) seSource->stop();
}

bool QFAudioManager::PlayBGM(std::string_view name, bool isLoop, LoadType loadType) {
    if (!IsSoundOn() || !bgmSource) return false;
    // Tested before loading, so a refused request costs no clip load and leaves the current
    // track's volume and loop flag alone.
    if (bgmSource->clip()) return false;
    auto clip = QFResource::LoadAudioClip(join(ResourcesData::BGM, name), loadType);
    bgmSource->setClip(clip);
    bgmSource->setVolume(_bgmVolume);
    bgmSource->setLoop(isLoop);
    bgmSource->play();
    return true;
}

void QFAudioManager::StopBGM() {
    if (!bgmSource) return;
    bgmSource->stop();
    bgmSource->setClip({});
}

void QFAudioManager::SetSEVolume(float Volume) {
    // Stored even without a source, because PlaySE writes this value to the source before each
    // effect.
    _seVolume = Volume;
    if (seSource) seSource->setVolume(Volume);
}

void QFAudioManager::SetBgmVolume(float Volume) {
    _bgmVolume = Volume;
    if (bgmSource) bgmSource->setVolume(Volume);
}

void QFAudioManager::PauseBGM() {
    if (bgmSource) bgmSource->pause();
}

void QFAudioManager::UnPauseBGM() {
    if (bgmSource) bgmSource->unpause();
}

bool QFAudioManager::IsBGMPlaying() const {
    return bgmSource && bgmSource->isPlaying();
}

void QFAudioManager::FadeInBGM(std::string_view path, float time, bool isLoop, LoadType loadType) {
    // A running fade means the track is being replaced, so its clip is removed to let PlayBGM
    // accept the new one. With no fade running, an assigned clip makes PlayBGM answer false and
    // the current music carries on untouched.
    if (BgmFadeProcess.isActive()) {
        if (bgmSource) bgmSource->setClip({});
        BgmFadeProcess.kill();
    }
    if (!PlayBGM(path, isLoop, loadType) || !bgmSource) return;
    // PlayBGM has just set the full volume. Dropping it to 0 gives the tween its starting point:
    // with _bgmVolume at 0.8 the fade climbs from 0 to 0.8 over the given time.
    bgmSource->setVolume(0.0f);
    auto source = bgmSource;
    BgmFadeProcess = engine::tw::to([source] { return source ? source->volume() : 0.0f; },
                                    [source](float v) {
                                        if (source) source->setVolume(v);
                                    },
                                    _bgmVolume, time)
                         .unscaled()
                         .bindTo(lifetime());
}

void QFAudioManager::FadeOutBGM(float time) {
    if (!bgmSource) return;
    // The new fade starts from whatever volume the old one had reached: a fade-in cut off at 0.3
    // goes from 0.3 down to 0.
    BgmFadeProcess.kill();
    auto source = bgmSource;
    BgmFadeProcess = engine::tw::to([source] { return source ? source->volume() : 0.0f; },
                                    [source](float v) {
                                        if (source) source->setVolume(v);
                                    },
                                    0.0f, time)
                         .unscaled()
                         .onComplete([source] {
                             if (!source) return;
                             source->stop();
                             // Without this PlayBGM would refuse the next track. The source's
                             // volume stays at 0 until PlayBGM or SetBgmVolume writes it again.
                             source->setClip({});
                         })
                         .bindTo(lifetime());
}

void QFAudioManager::CrossFadeBGM(std::string_view path, float outTime, float inTime, bool isLoop,
                                  LoadType loadType) {
    if (!bgmSource) return;
    BgmFadeProcess.kill();
    auto self = engine::ref(*this);
    auto source = bgmSource;
    // The completion runs after outTime, when the characters behind the caller's view may be gone,
    // so it captures its own string.
    std::string next(path);
    BgmFadeProcess = engine::tw::to([source] { return source ? source->volume() : 0.0f; },
                                    [source](float v) {
                                        if (source) source->setVolume(v);
                                    },
                                    0.0f, outTime)
                         .unscaled()
                         .onComplete([self, source, next, inTime, isLoop, loadType] {
                             if (source) {
                                 source->stop();
                                 source->setClip({});
                             }
                             // The clip is gone by now, so PlayBGM can accept the next track. It
                             // also checks the sound setting again: if sound went off during the
                             // fade-out, nothing new starts.
                             if (self) self->FadeInBGM(next, inTime, isLoop, loadType);
                         })
                         .bindTo(lifetime());
}
