/*
 * Ends the race or changes its runners from list rows. The clear and game-over rows publish broker
 * events, while the runner rows go through RaceRunners, which returns nothing unless the race
 * scene is active and its managers exist. Both move rows end in MoveToLastField, which checks the
 * stage first and only then changes the runner, from Void to Normal.
 */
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
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"

namespace DebugMenu {
namespace {

// The areas a warped runner may land on (as the NPC warp samples them).
constexpr uint32_t kLandingAreaMask = 3;
// How far from the wanted point samplePosition may look for ground; with no hit, the wanted point
// itself is used.
constexpr float kLandingReach = 5.0f;

// The race's managers, only while the race's scene is the active one.
engine::Ref<CharacterManager> RaceRunners() {
    // The scene is checked before the managers, so a manager that exists while another scene is
    // active is not used.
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
    // Takes the first entry in list order that has a model and is not the player, then stops,
    // whether or not the move succeeds.
    for (const auto& runner : runners->CharacterList) {
        if (!runner || !runner->Model || runner->Model->IsPlayer) continue;
        // The blocks are filled before the move, so the runner already has them when it goes back
        // to Normal.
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
    if (!stage || !runner.Model) return false;
    const int level = stage->LastFieldLevel();
    // The level doubles as an index into FieldList. A negative or too large one is refused here,
    // before the runner has been touched, so a false result leaves the runner as it was.
    if (level < 0 || level >= static_cast<int>(stage->FieldList.size())) return false;
    auto field = stage->FieldList[static_cast<size_t>(level)];
    if (!field) return false;

    // The order of the NPC warp: a runner taken out of a machine must leave it (its state ends)
    // before it is put down elsewhere, and the machines it skips must not wait for it.
    CharacterModel& model = *runner.Model;
    model.SetState(CharacterStateType::Void);
    model.SetFieldLevel(level);
    model.CurrentField = field;
    const auto& lanes = model.MyGimmickList;
    // The runner's gimmick list can be shorter than the course. With level 4 and three gimmicks,
    // CurrentGimmick becomes empty and the loop below clears indexes 0 to 2.
    model.CurrentGimmick = level < static_cast<int>(lanes.size()) ? lanes[static_cast<size_t>(level)]
                                                                  : engine::Ref<BaseGimmick>();
    // Stops short of level itself, since that gimmick is the one the runner is about to face.
    for (int i = 0; i < level && i < static_cast<int>(lanes.size()); ++i)
        if (auto gimmick = lanes[static_cast<size_t>(i)]) gimmick->OnForcedClear();

    // One unit along +z from the field's origin, then snapped to the navigation mesh when ground
    // is within reach.
    const engine::Vec3 to = field->transform().position() + engine::Vec3{0.0f, 0.0f, 1.0f};
    const auto hit = engine::NavMesh::samplePosition(to, kLandingReach, kLandingAreaMask);
    const engine::Vec3 at = hit ? hit->position : to;
    auto agent = runner.getComponent<engine::NavAgent>();
    if (agent && agent->enabled()) {
        // The old path is dropped before the warp, so the agent does not head back for its former
        // destination. A runner without an enabled agent is placed through its transform instead.
        agent->resetPath();
        agent->warp(at);
    } else {
        runner.transform().setPosition(at);
    }
    // Normal comes last, once level, field, gimmick and position agree, so the runner does not
    // resume with a mix of old and new values.
    model.SetState(CharacterStateType::Normal);
    return true;
}

}  // namespace DebugMenu
