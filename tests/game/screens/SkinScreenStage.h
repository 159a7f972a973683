#pragma once
// What the skin screen needs around it, for the headless tests and the window test alike: the
// game's templates with the screen's classes, the shipped master data, a fresh player at stage 1,
// the services, and a stand-in "InGame" scene (the race of the player's stage with the popup and
// vibration managers) that the screen is loaded over additively, as the home panel does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/PagedScroller.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/content/manager/ManagerTemplates.h"
#include "game/data/model/DBModel.h"
#include "game/race/scene/InGameRaceScene.h"
#include "game/screens/skin/SkinList.h"
#include "game/screens/skin/SkinPresenter.h"
#include "game/screens/skin/SkinScene.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/SkinService.h"
#include "game/services/progress/StageService.h"
#include "support/ShippedGame.h"

namespace skinstage {

inline PlayerInfoDTO& Info() {
    return *Singleton<DBModel>::I().Player.PlayerInfo.Value();
}

// The player owns these skins (and no other) and wears `equipped`.
inline void Own(const std::vector<int>& ids, int equipped) {
    Singleton<DBModel>::I().Player.PlayerSkin.Cache.clear();
    for (int id : ids) Service::Skin()->CreatePlayerSkin(id);
    Info().PlayerSkinId = equipped;
}

// The game with the skin scene, its player at stage 1 with vibration on.
inline testsupport::ShippedGame Game() {
    testsupport::ShippedGame game;
    game.vibration = true;
    game.registerMore = SkinScene::Register;
    return game;
}

// The stand-in "InGame"; `builds` counts its loads.
inline void RegisterInGame(int* builds) {
    engine::SceneRegistry::add(std::string(GlobalSceneName::InGame), [builds](engine::Scene&) {
        if (builds) ++*builds;
        using game::content::ManagerTemplates;
        for (const char* path : {ManagerTemplates::PopupManagerPath, ManagerTemplates::VibrateManagerPath})
            engine::instantiate(engine::Resources::load<engine::Prefab>(path));
        game::race::BuildInGameRace();
        auto stage = Service::Stage();
        const StageOrderDTO order = stage->GetStageOrderDTOByPlayerStageNum(Info().CurrentStageNum);
        const auto course = stage->GetUnlockStageDTOByOrder(order);
        ASSERT_TRUE(course);
        ASSERT_TRUE(game::race::SetUpRace(order, *course));
        // As the in-game scene's start does.
        engine::Time::setTimeScale(1.0);
    });
}

inline engine::Ref<SkinPresenter> Presenter() {
    return engine::World::findFirstActive<SkinPresenter>();
}
inline SkinView& View() {
    return *Presenter()->_view;
}
inline engine::PagedScroller& Scroller() {
    return *View()._scrollView->scroller;
}

// The cells of the page on show, in order (inactive ones included).
inline std::vector<engine::Ref<SkinCell>> ShownCells() {
    for (auto& [index, page] : Scroller().shownPages())
        if (index == Scroller().selectedIndex()) {
            auto list = page->getComponent<SkinList>();
            return {list->_skinCells.begin(), list->_skinCells.end()};
        }
    return {};
}
// The active cell of that skin on the page on show.
inline engine::Ref<SkinCell> CellOf(int skinId) {
    for (auto& cell : ShownCells())
        if (cell && cell->gameObject().activeInHierarchy() && cell->_skin.Id == skinId) return cell;
    return {};
}

// Where a UI object lies on screen (pixels, bottom-left origin), and its centre.
inline engine::Rect ScreenRectOf(const engine::GameObject& go) {
    auto rt = go.getComponent<engine::RectTransform>();
    const engine::Rect r = rt->rect();
    const engine::Vec2 a = rt->localToScreen({r.x, r.y}).value_or(engine::Vec2(-1));
    const engine::Vec2 b = rt->localToScreen({r.x + r.width, r.y + r.height}).value_or(engine::Vec2(-1));
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}
inline engine::Vec2 CentreOf(const engine::GameObject& go) {
    const engine::Rect r = ScreenRectOf(go);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// "InGame", then "Skin" over it, as the home panel's skin button loads it.
inline ::testing::AssertionResult Open(engine::App& app) {
    (void)engine::Scenes::load(std::string(GlobalSceneName::InGame));
    app.step();
    (void)engine::Scenes::load(std::string(GlobalSceneName::Skin), engine::LoadSceneMode::Additive);
    app.step();
    if (!Presenter()) return ::testing::AssertionFailure() << "the skin screen did not open";
    return ::testing::AssertionSuccess();
}

}  // namespace skinstage
