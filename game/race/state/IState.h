#pragma once
// The three operations of a runner state. dir is the frame's steering vector: x sideways,
// y forward.
#include "engine/core/Math.h"

class IState {
public:
    virtual ~IState() = default;
    virtual void OnStart() = 0;
    virtual void OnUpdate(engine::Vec2 dir) = 0;
    virtual void OnEnd() = 0;
};
