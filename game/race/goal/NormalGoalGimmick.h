#pragma once
// The goal machine behind the goal field. The player plugs its head into the helicopter, which
// flies along a row of ten multiplier cubes (index 0 nearest the start) and drops the player on
// the cube its remaining blocks pay for: cube k = blocks / "normal_goal_consume_count", clamped
// to 1..10. That cube's multiplier becomes StageService.BonusRate at take-off. The tenth cube is
// hidden; the SuperGoal model stands in its place.
//
// The template sets the cube template, the cube root, the plug point, the helicopter with its
// propeller, the two effects, KickTrn (where the player walks to) and StartMoveTrn (the flight's
// start, whose height is the flying height). The cubes lie along the cube root's local z.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "game/race/gimmick/BaseGoalGimmick.h"

class RateCube;

class NormalGoalGimmick : public BaseGoalGimmick {
public:
    static constexpr int MaxCount = 10;

    NormalGoalGimmick() { GoalGimmickType = ::GoalGimmickType::Normal; }

    std::shared_ptr<engine::Prefab> _rateCube;
    engine::Ref<engine::Transform> _rateCubeRoot;
    engine::Ref<engine::Transform> _plugSetTransform;
    engine::Ref<engine::Transform> _helicopterTransform;
    engine::Ref<engine::Transform> _propellerTransform;
    engine::Ref<engine::GameObject> _speedEffect;
    engine::Ref<engine::GameObject> _startPosEffect;
    std::vector<engine::Ref<RateCube>> _rateCubeList;
    int consumeCount = 1;
    int speedEnableCount = 0;
    bool speedEffectEnable = false;
    engine::Ref<engine::Transform> KickTrn;
    engine::Ref<engine::Transform> StartMoveTrn;
    int LastCount = MaxCount;
    engine::Vec3 LastRatePosition{0.0f, 0.0f, 0.0f};

    engine::Ref<engine::Transform> PlugSetTransform() const { return _plugSetTransform; }

    // The cube row and the SuperGoal, the parameters, the idle propeller spin.
    void Init() override;
    // The 1-based cube a block count reaches.
    int CubeNumber(int level) const;
    // Chooses the cube for the block count, sets speedEffectEnable and StageService.BonusRate,
    // and returns the cube's transform.
    engine::Ref<engine::Transform> GetRateCubeDest(int level);
    // The flight, run by the caller on its own component: Consume once per carried block (the
    // first at once, all before arrival), middleAction half-way, CompleteAction on arrival; the
    // helicopter's fly-off after that is not waited for. The timers end with the caller's routine.
    engine::Task<void> MoveMachinery(int level, std::function<void()> middleAction,
                                     std::function<void()> CompleteAction, std::function<void()> Consume);

private:
    engine::tw::Tween _propellerSpin;
};
