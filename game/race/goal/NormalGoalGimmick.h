#pragma once
// The goal machine behind the goal field, whose flight turns the player's remaining blocks into
// the clear-coin multiplier. This stand-in carries the base's contract and the points the goal
// state uses; GoalNormalState runs the goal.
#include "engine/core/Ref.h"
#include "game/race/gimmick/BaseGoalGimmick.h"

class NormalGoalGimmick : public BaseGoalGimmick {
public:
    NormalGoalGimmick() { GoalGimmickType = ::GoalGimmickType::Normal; }

    engine::Ref<engine::Transform> _plugSetTransform;
    engine::Ref<engine::Transform> KickTrn;
    engine::Ref<engine::Transform> StartMoveTrn;
    engine::Ref<engine::Transform> PlugSetTransform() const { return _plugSetTransform; }
};
