#pragma once
// A race for the items: stage 91, one medium field (its gates, needle trap and portal slots) with
// a drill and then a second small field, raced by the player and one NPC in the outer lanes.
// Tests tweak the two content rows before BuildItemStage.
#include <functional>

#include "RaceFixture.h"
#include "engine/core/Prefab.h"
#include "engine/nav/NavAgent.h"
#include "game/race/item/ItemsEffectBase.h"
#include "game/race/state/BaseState.h"

class ItemFixture : public RaceFixture {
protected:
    static constexpr int kStage = 91;

    void BuildItemStage(const std::function<void(StageContentDTO&, StageContentDTO&)>& tweak = {}) {
        StageDTO stage;
        stage.Id = kStage;
        stage.NpcIdList = "0,1";
        Db().Game.Stage.Cache.push_back(stage);
        StageContentDTO rows[2];
        for (int i = 0; i < 2; ++i) {
            StageContentDTO& row = rows[i];
            row.Id = 910 + i;
            row.StageId = kStage;
            row.FieldId = i == 0 ? 2 : 1;
            row.GimmickId = 6;
            row.PlayerBlockRate = 0.5f;
            row.NpcIdList = "1";
            row.WarpNpcBlockCountList = "0";
            row.WarpNpcAdvantage = "0";
        }
        if (tweak) tweak(rows[0], rows[1]);
        for (const auto& row : rows) Db().Game.StageContent.Cache.push_back(row);
        BuildStage(kStage);
    }

    // The runner's current state, for calling its transitions.
    static engine::Ref<BaseState> StateOf(int id) { return ModelOf(id).CurrentState; }
    static std::shared_ptr<ItemsEffectBase> EffectOf(int id, ItemType type) {
        return ModelOf(id).GetItemEffect(type);
    }
    // Moves a runner at once, its navigation agent with it when it steers by one.
    static void Teleport(int id, engine::Vec3 at) {
        auto runner = Runner(id);
        if (auto agent = runner->getComponent<engine::NavAgent>(); agent && agent->enabled()) agent->warp(at);
        runner->transform().setPosition(at);
    }
    // Holds a runner where it stands: no steering, no AI.
    static void Park(int id) { ModelOf(id).SetState(CharacterStateType::Ready); }
};
