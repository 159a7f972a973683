#pragma once
// A headless in-game scene for the reward and treasure screens over the shipped master data
// (support/ShippedGameTest.h): the screens' classes on their templates' slots, a player with
// vibration on, the popup manager from its template, the race state and the vibration manager.
// Tests change parameters or rows, open popups through the manager and step frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/events/UiTestApi.h"
#include "game/content/manager/ManagerTemplates.h"
#include "game/data/model/DBModel.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/framework/vibrate/QFVibrateManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/screens/reward/RewardPopupClasses.h"
#include "game/services/ads/AdService.h"
#include "game/services/engagement/ReviewService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/ads/Ads.h"
#include "platform/sdk/haptics/Haptics.h"
#include "support/MasterRows.h"
#include "support/ShippedGameTest.h"
#include "support/TestAds.h"

class ScreensFixture : public ShippedGameTest {
protected:
    testsupport::ShippedGame shippedGame() const override {
        testsupport::ShippedGame g;
        g.vibration = true;
        g.registerMore = RewardPopupClasses::Register;
        return g;
    }
    void SetUp() override {
        ShippedGameTest::SetUp();
        if (HasFatalFailure()) return;
        gm_->ReviewService = std::make_shared<ReviewService>();
        engine::GameObject::create("Vibrate")->addComponent<QFVibrateManager>();
        race_ = engine::GameObject::create("InGameManager")->addComponent<InGameManager>();
        popups_ = engine::instantiateAs<QFPopupManager>(
            engine::Resources::load<engine::Prefab>(game::content::ManagerTemplates::PopupManagerPath));
        ASSERT_TRUE(popups_);
        app_->step();
    }
    void TearDown() override {
        ShippedGameTest::TearDown();
        RewardPopupClasses::Clear();
    }

    static DBModel& Db() { return Singleton<DBModel>::I(); }
    static PlayerInfoDTO& Info() { return Db().Player.PlayerInfo.Cache.front(); }
    static void SetParameter(std::string_view key, float value) { testsupport::setParameter(key, value); }
    static const SkinDTO& SkinNamed(std::string_view name) {
        for (const auto& s : Db().Game.Skin.Cache)
            if (s.Name == name) return s;
        static SkinDTO none;
        return none;
    }

    // The ad SDK started as the loading screen starts it, with a rewarded ad ready.
    void StartAds() {
        testsupport::startTestAds();
        ASSERT_TRUE(RunUntil(testsupport::adsStarted, 60));
        ASSERT_TRUE(RunUntil(testsupport::rewardedReady, 60));
    }
    // The next rewarded show ends this way.
    static void NextRewarded(platform::sdk::AdShowResult result) { testsupport::nextAdShow(result); }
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

    engine::Ref<InGameManager> race_;
    engine::Ref<QFPopupManager> popups_;
};
