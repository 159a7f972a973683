#pragma once
// The swinging light on the SuperGoal model at the top of the cube row: once started it swings
// about its local z between +30 and -30 degrees, a second each way, for good.
#include "engine/core/Component.h"

class SuperGoalLight : public engine::Component {
protected:
    void start() override;
};
