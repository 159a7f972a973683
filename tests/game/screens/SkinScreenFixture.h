#pragma once
// The skin screen over the race half of "InGame", headless: the shipped master data, a fresh
// player, the services, and a stand-in "InGame" scene (the race of the player's stage with the
// popup and vibration managers) that the screen is loaded over additively, as the home panel
// does. Tests set the player up (coins, owned and equipped skins, the ad SDK) before Open().
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/events/UiTestApi.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/content/manager/ManagerTemplates.h"
#include "game/data/model/DBModel.h"
#include "game/race/scene/InGameRaceScene.h"
#include "game/screens/skin/SkinList.h"
#include "game/screens/skin/SkinPresenter.h"
#include "game/screens/skin/SkinScene.h"
#include "game/services/ads/AdService.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"
#include "game/services/progress/StageService.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/ads/Ads.h"
#include "tools/racesim/RaceHarness.h"

class SkinScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tpl = (std::filesystem::temp_directory_path() / "voltkin-skin-XXXXXX").string();
        ASSERT_NE(mkdtemp(tpl.data()), nullptr);
        tmp_ = tpl;
        engine::log::setEnabled(false);
        engine::AppConfig c;
        c.dataDir = tmp_ / "data";
        c.assetsDir = tmp_ / "assets";
        c.timeZone = "UTC";
        app_ = std::make_unique<engine::App>(c);
        game::InstallRuntime();
        // The UI on the window's screen, as the camera sees it.
        engine::UiSystem::setScreenSize(engine::Vec2(c.windowSize));
        platform::sdk::resetAll();
        engine::Resources::clearRegistrations();
        game::content::RegisterAll();
        SkinScene::Register();
        const auto master = tools::racesim::LoadGameMaster(
            std::filesystem::path(VOLTKIN_SOURCE_DIR) / "assets/master", "prd");
        ASSERT_TRUE(master.ok) << master.error;
        tools::racesim::ResetPlayer(1, "test");
        Info().EnableVibe = true;
        gm_ = tools::racesim::CreateServices();
        RegisterInGame();
    }
    void TearDown() override {
        app_.reset();
        tools::racesim::ClearCaches();
        platform::sdk::resetAll();
        SdkConfig::Reset();
        std::error_code ec;
        std::filesystem::remove_all(tmp_, ec);
    }

public:
    static DBModel& Db() { return Singleton<DBModel>::I(); }
    static PlayerInfoDTO& Info() { return *Db().Player.PlayerInfo.Value(); }

    // The player owns these skins (and no other) and wears `equipped`.
    static void Own(const std::vector<int>& ids, int equipped) {
        Db().Player.PlayerSkin.Cache.clear();
        for (int id : ids) Service::Skin()->CreatePlayerSkin(id);
        Info().PlayerSkinId = equipped;
    }
    static std::vector<int> NormalIds() {
        std::vector<int> ids;
        for (const auto& s : Service::Skin()->GetSkinTypeList(SkinType::Normal)) ids.push_back(s.Id);
        return ids;
    }

    // The ad SDK started and a rewarded ad loaded.
    void StartAds() {
        SdkConfig::Values sdk = SdkConfig::Get();
        sdk.MaxSdkKey = "skin-test-key";
        sdk.MaxBannerId = "banner";
        sdk.MaxInterstitialId = "inter";
        sdk.MaxRewardId = "reward";
        SdkConfig::Set(std::move(sdk));
        Service::Ad()->InitSdk(nullptr);
        ASSERT_TRUE(app_->runUntil([] { return Service::Ad()->IsRewardReady(); }, 120));
    }

    // "InGame", then "Skin" over it, as the home panel's skin button loads it.
    void Open() {
        (void)engine::Scenes::load(std::string(GlobalSceneName::InGame));
        app_->step();
        (void)engine::Scenes::load(std::string(GlobalSceneName::Skin), engine::LoadSceneMode::Additive);
        app_->step();
        ASSERT_TRUE(Presenter());
    }

    static engine::Ref<SkinPresenter> Presenter() { return engine::World::findFirstActive<SkinPresenter>(); }
    static SkinView& View() { return *Presenter()->_view; }
    static SkinSceneModel& Model() { return *Presenter()->_model; }
    static engine::PagedScroller& Scroller() { return *View()._scrollView->scroller; }

    // The cells of the page on show, in order (inactive ones included).
    static std::vector<engine::Ref<SkinCell>> ShownCells() {
        for (auto& [index, page] : Scroller().shownPages())
            if (index == Scroller().selectedIndex()) {
                auto list = page->getComponent<SkinList>();
                return {list->_skinCells.begin(), list->_skinCells.end()};
            }
        return {};
    }
    static engine::Ref<SkinCell> CellOf(int skinId) {
        for (auto& cell : ShownCells())
            if (cell && cell->gameObject().activeInHierarchy() && cell->_skin.Id == skinId) return cell;
        return {};
    }

protected:
    // A press and release at the centre of a UI object, through hit testing, then a frame.
    void Tap(const engine::GameObject& go) {
        engine::ui::tapAt(CentreOf(go));
        app_->step();
    }
    static engine::Vec2 CentreOf(const engine::GameObject& go) {
        const engine::Rect r = ScreenRectOf(go);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Where a UI object lies on screen (pixels, bottom-left origin).
    static engine::Rect ScreenRectOf(const engine::GameObject& go) {
        auto rt = go.getComponent<engine::RectTransform>();
        const engine::Rect r = rt->rect();
        const engine::Vec2 a = rt->localToScreen({r.x, r.y}).value_or(engine::Vec2(-1));
        const engine::Vec2 b = rt->localToScreen({r.x + r.width, r.y + r.height}).value_or(engine::Vec2(-1));
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    int inGameBuilds_ = 0;
    game::race::InGameRaceObjects race_;
    std::filesystem::path tmp_;
    std::unique_ptr<engine::App> app_;
    engine::Ref<QFGameManager> gm_;

private:
    void RegisterInGame() {
        engine::SceneRegistry::add(std::string(GlobalSceneName::InGame), [this](engine::Scene&) {
            ++inGameBuilds_;
            using game::content::ManagerTemplates;
            for (const char* path :
                 {ManagerTemplates::PopupManagerPath, ManagerTemplates::VibrateManagerPath})
                engine::instantiate(engine::Resources::load<engine::Prefab>(path));
            race_ = game::race::BuildInGameRace();
            auto stage = Service::Stage();
            const StageOrderDTO order = stage->GetStageOrderDTOByPlayerStageNum(Info().CurrentStageNum);
            const auto course = stage->GetUnlockStageDTOByOrder(order);
            ASSERT_TRUE(course);
            ASSERT_TRUE(game::race::SetUpRace(order, *course));
            // As the in-game scene's start does.
            engine::Time::setTimeScale(1.0);
        });
    }
};
