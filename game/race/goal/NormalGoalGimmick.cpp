/*
 * Builds the row of multiplier cubes and flies the helicopter to the one the block count pays for.
 * Init has to come first, since it reads the parameters that cube choice and flight use.
 * MoveMachinery picks the cube, then runs the movement, the block beats and the half-way callback
 * side by side against one start time. When all three are done it reports the arrival and sends
 * the helicopter away without waiting for it.
 */
#include "game/race/goal/NormalGoalGimmick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/base/constants/ParamKey.h"
#include "game/base/constants/ResourcesData.h"
#include "game/race/common/RaceParam.h"
#include "game/race/common/RaceResources.h"
#include "game/race/goal/RateCube.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/StageService.h"

using game::race::RaceParam;
using game::race::RaceResources;
using game::race::TemplateKind;

namespace {

// Calls `action` once the scaled clock has run `seconds` from `start` (at once when already due).
engine::Task<void> At(double start, double seconds, std::function<void()> action) {
    // Measured from a shared start rather than from the previous beat, so frame delays do not add
    // up. The small tolerance keeps rounding from costing an extra frame.
    co_await engine::task::waitUntil(
        [=] { return engine::Time::now(engine::Clock::Scaled) - start >= seconds - 1e-6; });
    if (action) action();
}

// Starts at 1 because MoveMachinery takes the first block itself. With level 4 and a flight of 8 s
// the beats here fall at 2, 4 and 6 s, all before arrival; levels 0 and 1 give none.
engine::Task<void> ConsumeSchedule(double start, double flight, int level, std::function<void()> consume) {
    for (int i = 1; i < level; ++i) co_await At(start, flight * i / level, consume);
}

// Climb, tilt and advance are all created before the first wait so that they overlap, and the last
// 5 units start only when all three are done. With moveRate 4 and a flight of 8 s, the advance
// takes 6 s and the final leg 2 s.
engine::Task<void> Legs(engine::Ref<engine::Transform> heli, engine::Vec3 p0, engine::Vec3 target,
                        double flight, int moveRate, float speed) {
    if (!heli) co_return;
    engine::Transform& h = *heli;
    const double d1 = glm::length(h.position() - p0) / speed;
    auto height = engine::tw::moveY(h, p0.y, d1).ease(engine::tw::Ease::Linear);
    auto tilt = engine::tw::rotate(h, {-10.0f, 0.0f, 0.0f}, d1).ease(engine::tw::Ease::Linear);
    auto advance = engine::tw::moveZ(h, target.z - 5.0f, flight * (moveRate - 1) / moveRate)
                       .ease(engine::tw::Ease::InOutQuad);
    co_await height;
    co_await tilt;
    co_await advance;
    if (!heli) co_return;
    co_await engine::tw::moveZ(*heli, target.z, flight / moveRate).ease(engine::tw::Ease::Linear);
}

}  // namespace

void NormalGoalGimmick::Init() {
    _rateCubeList.clear();
    if (_rateCube && _rateCubeRoot) {
        float s = 1.0f;
        for (int i = 0; i < MaxCount; ++i) {
            auto cube = engine::instantiateAs<RateCube>(*_rateCube, _rateCubeRoot);
            if (!cube) {
                engine::log::warn("race: the goal's cube template has no RateCube; the row stops at " +
                                  std::to_string(i));
                break;
            }
            // The first cube's depth sets the spacing of the whole row, so the cubes are expected
            // to share one scale.
            if (i == 0) s = cube->transform().localScale().z;
            cube->transform().setLocalPosition({0.0f, 0.0f, static_cast<float>(i) * s});
            cube->Init(i);
            _rateCubeList.push_back(cube);
        }
        // The hidden cube stays in the list, because its transform and Rate are still used when
        // cube 10 is chosen. A shorter row hides nothing.
        if (_rateCubeList.size() == MaxCount) _rateCubeList.back()->gameObject().setActive(false);
        auto superGoal = RaceResources::LoadTemplate(TemplateKind::Prefab,
                                                     std::string(ResourcesData::PrefabPath) + "SuperGoal");
        if (auto top = engine::instantiate(superGoal, _rateCubeRoot)) {
            const float own = top->transform().localScale().z;
            // Lines up the near face of the model with that of the tenth cube, taking both as
            // centred and one unit deep before scaling. With s = 2 and own = 4 the centre is at
            // 19, so the model begins at 17, just as the cube centred on 18 does.
            top->transform().setLocalPosition({0.0f, 0.28f, 9.0f * s - 0.5f * s + 0.5f * own});
        }
    }
    consumeCount = RaceParam::PositiveInt(ParamKey::normal_goal_consume_count);
    speedEnableCount = RaceParam::Int(ParamKey::normal_goal_speed_effect_enable_count);
    // The smallest block count that reaches cube 10; the goal state compares against it to choose
    // the final pose.
    LastCount = consumeCount * MaxCount;
    if (_speedEffect) _speedEffect->setActive(false);
    if (_propellerTransform)
        _propellerSpin = engine::tw::localRotate(*_propellerTransform, {0.0f, 0.0f, 180.0f}, 5.0,
                                                 engine::tw::RotateMode::WholeAngle)
                             .loops(-1, engine::tw::LoopType::Restart)
                             .bindTo(lifetime());
}

// With consumeCount 5, 23 blocks give cube 4, 3 blocks give 0 raised to 1, and 80 blocks give 16
// cut to 10. The inner max keeps a zero count from dividing.
int NormalGoalGimmick::CubeNumber(int level) const {
    return std::clamp(level / std::max(consumeCount, 1), 1, MaxCount);
}

// More than a lookup: it also writes the bonus rate and speedEffectEnable, so it must be called
// with the count at plug-in.
engine::Ref<engine::Transform> NormalGoalGimmick::GetRateCubeDest(int level) {
    const int k = CubeNumber(level);
    speedEffectEnable = k >= speedEnableCount;
    auto cube = k <= static_cast<int>(_rateCubeList.size()) ? _rateCubeList[static_cast<size_t>(k - 1)]
                                                            : engine::Ref<RateCube>();
    // Without its cube (a template that built fewer) the multiplier is still the one cube k has.
    const float rate =
        cube ? cube->Rate
             : 1.0f + RaceParam::Get(ParamKey::normal_goal_rate_interval) * static_cast<float>(k - 1);
    if (auto stage = Service::Stage()) stage->BonusRate = rate;
    if (cube) return cube->transform().ref();
    // The row root, or the machine itself, stands in as the destination when the cube was not
    // built.
    return _rateCubeRoot ? _rateCubeRoot : transform().ref();
}

// Expects level to stay the count at take-off, although each Consume call lowers the runner's own
// count.
engine::Task<void> NormalGoalGimmick::MoveMachinery(int level, std::function<void()> middleAction,
                                                    std::function<void()> CompleteAction,
                                                    std::function<void()> Consume) {
    auto self = engine::ref(*this);
    auto heli = _helicopterTransform;
    const engine::Vec3 p0 = StartMoveTrn ? StartMoveTrn->position()
                            : heli       ? heli->position()
                                         : transform().position();
    auto dest = GetRateCubeDest(level);
    const engine::Vec3 target = dest ? dest->position() : transform().position();
    // Has to be stored before CompleteAction runs, which reads it as the landing spot.
    LastRatePosition = target;
    const engine::Vec3 aim = target + engine::Vec3(0.0f, 3.0f, 0.0f);
    // At least 2, because 0 would divide by zero in Legs and 1 would leave no time for the main
    // advance.
    const int moveRate = level >= 3 ? level : 2;
    const engine::Vec3 flyOff = aim + engine::Vec3(20.0f, 2.0f, 20.0f);
    if (_startPosEffect) _startPosEffect->setActive(false);
    const float speed = RaceParam::Positive(ParamKey::normal_goal_speed);
    // The distance is taken to a point 3 above the cube, but it sets only the duration; Legs
    // steers by the cube's own z and the start height.
    const double flight = glm::length(p0 - aim) / speed;
    const double start = engine::Time::now(engine::Clock::Scaled);
    if (level >= 1 && Consume) Consume();
    // Relies on GetRateCubeDest above having set speedEffectEnable for this flight.
    if (_speedEffect && speedEffectEnable) _speedEffect->setActive(true);
    if (_propellerTransform) {
        // The idle spin is stopped first so that two tweens do not drive the same rotation; the
        // fast one goes on from the angle reached, with 0.2 s per loop instead of 5.
        _propellerSpin.kill();
        const engine::Vec3 e = _propellerTransform->localEulerAngles();
        _propellerSpin = engine::tw::localRotate(*_propellerTransform, e + engine::Vec3(0.0f, 0.0f, 180.0f),
                                                 0.2, engine::tw::RotateMode::WholeAngle)
                             .ease(engine::tw::Ease::Linear)
                             .loops(-1, engine::tw::LoopType::Restart)
                             .bindTo(lifetime());
    }

    co_await engine::task::whenAll(Legs(heli, p0, target, flight, moveRate, speed),
                                   ConsumeSchedule(start, flight, level, Consume),
                                   At(start, flight * 0.5, std::move(middleAction)));
    if (!self) co_return;
    if (_speedEffect) _speedEffect->setActive(false);
    if (CompleteAction) CompleteAction();
    // Tested again because the callback runs foreign code that may have removed the machine or the
    // helicopter.
    if (!self || !heli) co_return;
    // Bound to the machine's lifetime and not awaited, so the fly-off goes on while the runner
    // lands.
    engine::tw::move(*heli, flyOff, 5.0).ease(engine::tw::Ease::Linear).bindTo(lifetime());
    engine::tw::rotate(*heli, {-360.0f, 0.0f, 0.0f}, 5.0, engine::tw::RotateMode::WholeAngle)
        .ease(engine::tw::Ease::Linear)
        .bindTo(lifetime());
}
