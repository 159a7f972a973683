/*
 * Picks NPCs behind `_model`'s runner, draws for each and warps the winners. Both entry points
 * filter first and draw second, then share ExceCall, which fixes the target level and hands
 * WarpToField two callbacks, one for blocks and flag, one for the landing point. They differ in
 * where the block count comes from: the stage's content table or the caller.
 */
#include "game/race/steering/NPCCaller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "game/base/util/QFUtil.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"
#include "game/race/steering/FieldWarp.h"

namespace {

// Ids count from 1 and list entries from 0: with "5,8,12", id 2 gets 8 and id 4, past the end,
// gets 0.
int AdvantageAt(const StageManager& stage, int level, int npcId) {
    if (npcId < 1 || level < 0 || level > stage.LastFieldLevel()) return 0;
    if (level >= static_cast<int>(stage.StageContentList.size())) return 0;
    const auto list =
        QFUtil::CommaToArray(stage.StageContentList[static_cast<size_t>(level)].WarpNpcAdvantage);
    const size_t at = static_cast<size_t>(npcId - 1);
    return at < list.size() ? list[at] : 0;
}
}  // namespace

// The value is drawn before the certain cases return, so the stream advances by one per call
// whatever the probability. The check for 1 is separate because a draw of exactly 1 would fail the
// strict comparison.
bool NPCCaller::IsWinningProbabilityDrawing(float probability) {
    const float v = engine::Random::stream("warp").value01();
    if (probability >= 1.0f) return true;
    if (probability <= 0.0f) return false;
    return v < probability;
}

void NPCCaller::TryCall() {
    auto characters = CharacterManager::I();
    auto stage = StageManager::I();
    if (!characters || !stage) return;
    const int level = _model->FieldLevel.value();
    // A copy, so the loop does not depend on the manager's list staying unchanged while warps
    // switch states.
    const auto list = characters->CharacterList;
    for (const auto& npc : list) {
        if (!npc || !npc->Model || npc->Model->IsPlayer) continue;
        if (npc->Model->FieldLevel.value() >= level) continue;
        const float chance = npc->Model->NpcDto ? npc->Model->NpcDto->ChaseProbability : 0.0f;
        if (!IsWinningProbabilityDrawing(chance)) continue;
        ExceCall(level, *npc, AdvantageAt(*stage, level, npc->Model->CharacterID));
    }
}

// An NPC that is level or ahead returns before the draw and uses up no random value.
int NPCCaller::TryCallByBlockCount(int npcId, int warpAdvantageCnt) {
    auto characters = CharacterManager::I();
    if (!characters) return 0;
    auto npc = characters->GetCharacterPresenterByCharacterId(npcId);
    if (!npc || !npc->Model || npc->Model->IsPlayer) return 0;
    if (npc->Model->FieldLevel.value() >= _model->FieldLevel.value()) return 0;
    const float chance = npc->Model->NpcDto ? npc->Model->NpcDto->ChaseProbability : 0.0f;
    if (!IsWinningProbabilityDrawing(chance)) return 0;
    return ExceCall(_model->FieldLevel.value(), *npc, warpAdvantageCnt) ? 1 : 0;
}

bool NPCCaller::ExceCall(int level, CharacterPresenter& npc, int warpAdvantageCnt) {
    auto stage = StageManager::I();
    if (!stage) return false;
    // With a last level of 6, a request for 6 becomes 5; an NPC already on 5 is then skipped even
    // though its draw passed. `npc` must have a model here.
    level = std::min(level, stage->LastFieldLevel() - 1);
    if (level <= npc.Model->FieldLevel.value()) return false;

    auto prepare = [warpAdvantageCnt](CharacterModel& model) {
        model.SetBlockCount(warpAdvantageCnt);
        model.SetWarpNpc(true);
    };
    auto place = [this, &npc](const Field& field) {
        const CharacterModel& model = *npc.Model;
        float x;
        // While the player runs freely, the NPC lands on the other side of x = 0, spread by id:
        // for id 2, a player at -1 gives 8 and a player at 3 gives -8, before the clamp to the
        // field's bounds.
        if (_model->CurrentStateType.value() == CharacterStateType::Normal) {
            auto characters = CharacterManager::I();
            auto player = characters ? characters->GetPlayerPresenter() : engine::Ref<CharacterPresenter>();
            const float px = player ? player->transform().position().x : 0.0f;
            x = px < 0.0f ? 4.0f * model.CharacterID : -4.0f * model.CharacterID;
        } else {
            // WarpToField has already switched CurrentGimmick to the target field's, so this is
            // the lane start there, not on the field being left.
            auto g = model.CurrentGimmick;
            x = g && g->StartTransform ? g->StartTransform->position().x : npc.transform().position().x;
        }
        const engine::Vec3 fieldPos = field.transform().position();
        engine::Vec3 to{std::clamp(x, field.MinX, field.MaxX), fieldPos.y, fieldPos.z + 2.0f};

        auto agent = npc.getComponent<engine::NavAgent>();
        auto hit = engine::NavMesh::samplePosition(to, game::race::WarpLandingReach,
                                                   game::race::WarpLandingAreaMask);
        // An enabled agent drops its old path and is moved through its own warp. A disabled one is
        // switched on only after the transform has moved, so it starts from the landing point.
        if (agent && agent->enabled()) {
            agent->resetPath();
            if (hit) agent->warp(hit->position);
        } else {
            npc.transform().setPosition(hit ? hit->position : to);
            if (agent) agent->setEnabled(true);
        }
    };
    return game::race::WarpToField(npc, level, prepare, place);
}
