#pragma once
// The runner walking through a short-cut portal pair, after the short-cut ad's reward: to the
// entry portal's doorway, into the portal once the button is down, out of the exit portal on the
// next field (with the player's block count filled to its limit) and on to its doorway, under the
// portal camera for the crossing. Then _onFinishedMoving brings the runner onto the next field.
//
// The walk runs in scaled time and ends with the state (and with the component).
#include <functional>

#include "engine/core/Math.h"
#include "engine/task/CancelSource.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "game/race/state/BaseState.h"

class ShortCutState : public BaseState {
public:
    static constexpr float movingSpeed = 10.0f;

    std::function<void()> _onFinishedMoving;
    void RegisterOnFinishedMoving(std::function<void()> action) { _onFinishedMoving = std::move(action); }

    void OnStart() override;
    void OnEnd() override;
    // Faces target in the horizontal plane.
    void SetRotation(engine::Vec3 target);
    // Walks to target at movingSpeed, linearly; completes on arrival.
    engine::Task<void> MoveAnimation(engine::Vec3 target, engine::CancelToken token);

private:
    engine::Task<void> Walk();
    engine::CancelSource _walk;
    engine::tw::Tween _step;
};
