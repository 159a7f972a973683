/*
 * Starts one endless tween sequence on the component's own transform and binds it to the
 * component's lifetime, so no update code is needed.
 */
#include "game/race/goal/SuperGoalLight.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tw.h"

void SuperGoalLight::start() {
    engine::Transform& t = transform();
    // Read once: both targets reuse these x and y angles, and only z swings.
    const engine::Vec3 e = t.localEulerAngles();
    engine::tw::sequence()
        .append(engine::tw::localRotate(t, {e.x, e.y, 30.0f}, 1.0).ease(engine::tw::Ease::InOutSine))
        .append(engine::tw::localRotate(t, {e.x, e.y, -30.0f}, 1.0).ease(engine::tw::Ease::InOutSine))
        .loops(-1, engine::tw::LoopType::Yoyo)
        .bindTo(lifetime())
        .play();
}
