#include "game/debugmenu/menus/InGame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/rx/Broker.h"
#include "game/base/constants/GlobalEventName.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/debugmenu/list/DebugListView.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"
#include "game/race/steering/FieldWarp.h"

namespace DebugMenu {
namespace {

// The race's managers, only while the race's scene is the active one.
engine::Ref<CharacterManager> RaceRunners() {
    if (engine::Scenes::activeName() != GlobalSceneName::InGame) return {};
    if (!StageManager::I()) return {};
    return CharacterManager::I();
}

void MovePlayer() {
    auto runners = RaceRunners();
    if (!runners) return;
    if (auto player = runners->GetPlayerPresenter()) InGame::MoveToLastField(*player);
}

void MoveFirstNpc() {
    auto runners = RaceRunners();
    if (!runners) return;
    for (const auto& runner : runners->CharacterList) {
        if (!runner || !runner->Model || runner->Model->IsPlayer) continue;
        runner->Model->SetMaxBlockCount();
        InGame::MoveToLastField(*runner);
        return;
    }
}

void FillPlayerBlocks() {
    auto runners = RaceRunners();
    if (!runners) return;
    auto player = runners->GetPlayerPresenter();
    if (player && player->Model) player->Model->SetMaxBlockCount();
}

}  // namespace

InGame::InGame() {
    Title = "インゲーム";
}

void InGame::Show() {
    auto view = CreateList();
    if (!view) return;
    using L = DebugListView;
    view->AddItem("クリア", L::Action([] { engine::Broker::publish(std::string(GlobalEventName::Clear)); }));
    view->AddItem("ゲームオーバー",
                  L::Action([] { engine::Broker::publish(std::string(GlobalEventName::GameOver)); }));
    view->AddItem("プレイヤーを最後のフィールドに移動させる", L::Action(MovePlayer));
    view->AddItem("NPCを最後のフィールドに移動させる", L::Action(MoveFirstNpc));
    view->AddItem("スキン最大にする", L::Action(FillPlayerBlocks));
    view->AddItem("強制終了", L::Action([] {}));
}

bool InGame::MoveToLastField(CharacterPresenter& runner) {
    auto stage = StageManager::I();
    if (!stage) return false;
    return game::race::WarpToField(runner, stage->LastFieldLevel(), nullptr, [&runner](const Field& field) {
        const engine::Vec3 to = field.transform().position() + engine::Vec3{0.0f, 0.0f, 1.0f};
        const auto hit = engine::NavMesh::samplePosition(to, game::race::WarpLandingReach,
                                                         game::race::WarpLandingAreaMask);
        const engine::Vec3 at = hit ? hit->position : to;
        auto agent = runner.getComponent<engine::NavAgent>();
        if (agent && agent->enabled()) {
            agent->resetPath();
            agent->warp(at);
        } else {
            runner.transform().setPosition(at);
        }
    });
}

}  // namespace DebugMenu
