#pragma once
// A headless app for the popup, audio, vibration and screen tests: the engine's input, audio and
// UI systems installed, fresh SDK sims, a screen of the given size, and helpers for a game
// manager with a player service and a player record.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiSystem.h"
#include "game/data/model/DBModel.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/progress/PlayerService.h"
#include "platform/device/Device.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/haptics/Haptics.h"
#include "platform/url/Url.h"
#include "support/TempDir.h"

class FrameworkHarness {
public:
    void Start(engine::IVec2 screen = {640, 1136}, engine::Insets insets = {}) {
        Stop();
        tmp_.emplace("voltkin-popups");
        dataDir_ = tmp_->path;

        engine::AppConfig config;
        config.windowSize = screen;
        config.safeAreaInsets = insets;
        config.dataDir = dataDir_;
        config.assetsDir = dataDir_;
        app_.emplace(config);
        engine::Input::install();
        engine::Audio::install();
        engine::Audio::reset();
        engine::UiSystem::reset();
        engine::UiSystem::install();
        engine::UiSystem::setScreenSize(engine::Vec2(screen));
        platform::DeviceConfig device;
        device.dataDir = dataDir_;
        platform::Device::configure(device);
        platform::sdk::resetAll();
        platform::sdk::haptics().reset();
        platform::Url::clearRecord();
        Singleton<DBModel>::I().Player.PlayerInfo.Cache.clear();
    }

    void Stop() {
        if (!app_) return;
        app_.reset();
        gm_.reset();
        Singleton<DBModel>::I().Player.PlayerInfo.Cache.clear();
        engine::log::setEnabled(false);
        tmp_.reset();
    }

    engine::App& app() { return *app_; }

    // A game manager (kept across scene loads) with a player service.
    engine::Ref<QFGameManager> GameManager() {
        if (!gm_) {
            auto go = engine::GameObject::create("GameManager");
            gm_ = go->addComponent<QFGameManager>();
            gm_->PlayerService = std::make_shared<PlayerService>();
        }
        return gm_;
    }

    // The cached player_info record the player service reads.
    PlayerInfoDTO& Player(bool sound, bool vibe, int coin = 0) {
        GameManager();
        auto& cache = Singleton<DBModel>::I().Player.PlayerInfo.Cache;
        if (cache.empty()) cache.emplace_back();
        cache.front().Id = 1;
        cache.front().EnableSound = sound;
        cache.front().EnableVibe = vibe;
        cache.front().Coin = coin;
        return cache.front();
    }

    // The screen point at the centre of a UI object.
    static engine::Vec2 CentreOf(const engine::GameObject& go) {
        auto rt = go.getComponent<engine::RectTransform>();
        if (!rt) return {-1, -1};
        const engine::Rect r = rt->rect();
        return rt->localToScreen({r.x + r.width / 2, r.y + r.height / 2}).value_or(engine::Vec2(-1, -1));
    }

private:
    std::optional<testsupport::TempDir> tmp_;
    std::optional<engine::App> app_;
    engine::Ref<QFGameManager> gm_;
    std::filesystem::path dataDir_;
};
