#pragma once
// A headless in-game scene for the reward and treasure screens over the shipped master data: an
// App in a temporary folder, every code-built template with the screens' classes on their slots,
// a fresh player, the services (ads through the simulated SDK), the popup manager from its
// template, the race state and the vibration manager. Tests change parameters or rows, open
// popups through the manager and step frames.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/events/UiTestApi.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/content/manager/ManagerTemplates.h"
#include "game/data/model/DBModel.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/framework/vibrate/QFVibrateManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/screens/reward/RewardPopupClasses.h"
#include "game/services/ads/AdService.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/engagement/ReviewService.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/ads/Ads.h"
#include "platform/sdk/haptics/Haptics.h"
#include "tools/racesim/RaceHarness.h"

class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tpl = (std::filesystem::temp_directory_path() / "voltkin-screens-XXXXXX").string();
        ASSERT_NE(mkdtemp(tpl.data()), nullptr);
        tmp_ = tpl;
        engine::log::setEnabled(false);
        engine::AppConfig c;
        c.dataDir = tmp_ / "data";
        c.assetsDir = tmp_ / "assets";
        c.timeZone = "UTC";
        c.seed = 1;
        app_ = std::make_unique<engine::App>(c);
        game::InstallRuntime();
        platform::sdk::resetAll();
        engine::Resources::clearRegistrations();
        RewardPopupClasses::Register();
        game::content::RegisterAll();
        const auto master = tools::racesim::LoadGameMaster(
            std::filesystem::path(VOLTKIN_SOURCE_DIR) / "assets/master", "prd");
        ASSERT_TRUE(master.ok) << master.error;
        tools::racesim::ResetPlayer(1, "test");
        Db().Player.PlayerInfo.Cache.front().EnableVibe = true;
        gm_ = tools::racesim::CreateServices();
        gm_->ReviewService = std::make_shared<ReviewService>();
        engine::GameObject::create("Vibrate")->addComponent<QFVibrateManager>();
        race_ = engine::GameObject::create("InGameManager")->addComponent<InGameManager>();
        popups_ = engine::instantiateAs<QFPopupManager>(
            engine::Resources::load<engine::Prefab>(game::content::ManagerTemplates::PopupManagerPath));
        ASSERT_TRUE(popups_);
        app_->step();
    }
    void TearDown() override {
        app_.reset();
        RewardPopupClasses::Clear();
        platform::sdk::resetAll();
        SdkConfig::Reset();
        tools::racesim::ClearCaches();
        std::error_code ec;
        std::filesystem::remove_all(tmp_, ec);
    }

    static DBModel& Db() { return Singleton<DBModel>::I(); }
    static PlayerInfoDTO& Info() { return Db().Player.PlayerInfo.Cache.front(); }
    static void SetParameter(std::string_view key, float value) {
        for (auto& row : Db().Game.Parameter.Cache)
            if (row.Keyword == key) {
                row.Number = value;
                return;
            }
        ParameterDTO row;
        row.Id = static_cast<int>(Db().Game.Parameter.Cache.size()) + 1;
        row.Keyword = std::string(key);
        row.Number = value;
        Db().Game.Parameter.Cache.push_back(row);
    }
    static const SkinDTO& SkinNamed(std::string_view name) {
        for (const auto& s : Db().Game.Skin.Cache)
            if (s.Name == name) return s;
        static SkinDTO none;
        return none;
    }

    // The ad SDK started as the loading screen starts it, with a rewarded ad ready.
    void StartAds() {
        SdkConfig::Values sdk = SdkConfig::Get();
        sdk.MaxSdkKey = "screens-test-key";
        sdk.MaxInterstitialId = "inter";
        sdk.MaxRewardId = "reward";
        sdk.MaxBannerId = "banner";
        SdkConfig::Set(std::move(sdk));
        Service::Ad()->InitSdk(nullptr);
        ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsMaxInitialized(); }, 60));
        ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsRewardReady(); }, 60));
    }
    // The next rewarded show ends this way.
    static void NextRewarded(platform::sdk::AdShowResult result) {
        platform::sdk::AdShowStep step;
        step.result = result;
        platform::sdk::ads().script().show.push(step, 1);
    }
    static int RewardedShows() {
        return static_cast<int>(platform::sdk::recorder().count("ads.showRewarded"));
    }
    static int InterstitialShows() {
        return static_cast<int>(platform::sdk::recorder().count("ads.showInterstitial"));
    }

    void Frames(int n) { app_->runFrames(n); }
    void Seconds(double s) { app_->runFrames(static_cast<int>(s * 60 + 0.5)); }
    bool RunUntil(const std::function<bool()>& pred, int maxFrames) {
        return app_->runUntil(pred, maxFrames);
    }
    // A click as the player gives it (active and interactable only), delivered in the next frame.
    void Click(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        engine::ui::click(button);
        app_->step();
    }

    template <class T>
    engine::Ref<T> Open(Popup type) {
        auto popup = popups_->Create<T>(type, false);
        EXPECT_TRUE(popup) << "popup " << static_cast<int>(type);
        return popup;
    }

    // A stand-in preview model at the path the gift popup loads: a capsule body that runs and kicks.
    static void RegisterPreviewStandIn(const std::string& name) {
        engine::PrefabRegistry::add("BuildIn/Prefabs/Skin/Preview/" + name, [name](engine::GameObject& root) {
            auto body = engine::GameObject::create("Body", root.transform().ref());
            body->transform().setLocalPosition({0.0f, 0.8f, 0.0f});
            auto r = body->addComponent<engine::MeshRenderer>();
            r->mesh = engine::MeshBuilder::cylinder(0.4f, 1.6f, 16);
            r->setSharedMaterials(
                {engine::Resources::load<engine::Material>("Materials/Character/Skin/" + name)});
            auto c = std::make_shared<engine::AnimatorController>("PreviewStandIn");
            auto& base = c->addLayer("Base Layer");
            base.addState("Idle", nullptr, 1.0, true);
            base.addState("Run", nullptr, 0.6, true);
            base.addState("Kick", nullptr, 0.8, false);
            base.entry = "Idle";
            root.addComponent<engine::Animator>(c);
        });
    }

    std::filesystem::path tmp_;
    std::unique_ptr<engine::App> app_;
    engine::Ref<QFGameManager> gm_;
    engine::Ref<InGameManager> race_;
    engine::Ref<QFPopupManager> popups_;
};
