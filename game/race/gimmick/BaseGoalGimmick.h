#pragma once
// Base of the goal gimmick placed behind the goal field when the stage names one; the stage
// builder calls Init() only.
#include "engine/core/Component.h"
#include "game/race/gimmick/GimmickType.h"

class BaseGoalGimmick : public engine::Component {
public:
    ::GoalGimmickType GoalGimmickType = ::GoalGimmickType::Normal;
    virtual void Init() {}
};
