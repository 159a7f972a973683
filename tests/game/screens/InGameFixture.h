#pragma once
// The "InGame" scene over the real services: the ad-services run (a real database in a temporary
// folder, the game manager's own start-up steps, the simulated SDKs) with the shipped master
// data of an environment, the engine's input, audio and UI systems, the game's templates, and
// the scene itself loaded as the start-up loads it. Tests drive it through its buttons, the
// broker or racesim's built-in player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "engine/rx/Broker.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/events/UiTestApi.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/content/RegisterAll.h"
#include "game/data/player/PlayerInfoDAO.h"
#include "game/race/manager/InGameManager.h"
#include "game/screens/home/HomePanel.h"
#include "game/screens/home/HomeRewardBtn.h"
#include "game/screens/ingame/InGamePresenter.h"
#include "game/screens/ingame/InGameResults.h"
#include "game/screens/ingame/InGameScene.h"
#include "game/screens/ingame/InGameView.h"
#include "game/screens/result/ClearPanel.h"
#include "game/screens/result/GameOverPanel.h"
#include "game/screens/reward/NormalSkinPopup.h"
#include "game/screens/reward/RewardPopupClasses.h"
#include "game/screens/settings/SettingsScreens.h"
#include "game/services/AdServicesFixture.h"
#include "game/services/progress/StageService.h"
#include "support/InGameParts.h"
#include "support/TestAds.h"
#include "tools/common/MasterPack.h"

namespace ingame_test {

namespace sdk = platform::sdk;

class InGameTest : public ads_services_test::AdServicesTest, protected testsupport::InGameParts {
protected:
    // The master-data environment of the shipped tables ("prd", "testA" for the auto-next variant).
    virtual std::string Env() const { return "prd"; }
    // Parameters changed in the served master before the start-up.
    virtual void ChangeMaster() {}

    void SetUp() override {
        AdServicesTest::SetUp();
        if (HasFatalFailure()) return;
        engine::Resources::clearRegistrations();
        game::content::RegisterAll();
        const tools::MasterSet set =
            tools::LoadMasterSet(std::filesystem::path(VOLTKIN_SOURCE_DIR) / "assets/master", Env());
        ASSERT_TRUE(set.errors.empty()) << set.errors.front();
        nlohmann::json node = nlohmann::json::object();
        for (const auto& [name, table] : set.tables) node[name] = table;
        remoteVersion_.CacheFromJson(node);
        ASSERT_TRUE(remoteGame_.CacheFromJson(node));
        ChangeMaster();
        ASSERT_TRUE(StartAll());
        engine::SceneRegistry::clear();
        // The screens' classes, and "InGame" alone: the skin scene is a test's own choice.
        SettingsScreens::Register();
        RewardPopupClasses::Register();
        game::screens::RegisterInGameScene();
        results_ = InGameResults::OnResult().subscribe([this](const InGameResult& r) { told_.push_back(r); });
    }

    void TearDown() override {
        results_.dispose();
        AdServicesTest::TearDown();
    }

    void SetUpPlatform() override {
        AdServicesTest::SetUpPlatform();
        engine::Input::install();
        engine::Audio::install();
        engine::UiSystem::reset();
        engine::UiSystem::install();
    }

    // Loads "InGame" as the start-up does and runs its first frames (the presenter's start).
    void LoadInGame() {
        engine::Scenes::load(std::string(GlobalSceneName::InGame));
        app_->runFrames(3);
    }
    // Runs until the scene "InGame" has been loaded anew (the presenter seen before replaced),
    // then its first frames.
    // A gift skin offered on the way is declined, as a player in a hurry does.
    bool WaitForReload(engine::Ref<InGamePresenter> before = Presenter(), int maxFrames = 600) {
        engine::Ref<NormalSkinPopup> declined;
        auto reloaded = [before, &declined] {
            if (auto gift = engine::World::findFirstActive<NormalSkinPopup>(); gift && gift != declined) {
                declined = gift;
                if (gift->CloseBtn) engine::ui::click(gift->CloseBtn);
            }
            return !before && Presenter();
        };
        if (!app_->runUntil(reloaded, maxFrames)) return false;
        app_->runFrames(2);
        return true;
    }
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 600) {
        return app_->runUntil(pred, maxFrames);
    }
    void Frames(int n) { app_->runFrames(n); }

    // A tap on the button (delivered in the next frame's UI phase), then that frame.
    void Tap(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        engine::ui::click(button);
        app_->runFrames(1);
    }
    // The race's result as the race publishes it.
    void Publish(std::string_view topic) { engine::Broker::publish(std::string(topic)); }

    // The next rewarded or interstitial show answers so.
    static void NextShow(sdk::AdShowResult result) { testsupport::nextAdShow(result); }
    // The player's coins as saved in the database (the table read back from the file).
    static int SavedCoins() {
        PlayerInfoDAO stored;
        if (!stored.Record2Cache() || stored.Cache.empty()) return -1;
        return stored.Cache.front().Coin;
    }

    std::vector<InGameResult> told_;
    engine::Disposable results_;
};

}  // namespace ingame_test
