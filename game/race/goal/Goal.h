#pragma once
// The goal field: a field (built without a content row) that marks itself as the goal.
#include "game/race/stage/Field.h"

class Goal : public Field {
public:
    void Init(const std::optional<StageContentDTO>& row) override {
        Field::Init(row);
        IsGoal = true;
    }
};
