/*
 * Drives a lane's car in stages chained by completion callbacks: path 0, path 1, then the tilt and
 * fall of DriveOverTheEdge, which calls done. With too low a count MoveStart goes only part of
 * path 0, and MoveStop rolls the car back. The stages share distanceTravelled, a path time from 0
 * to 1 rather than a distance, and _movetween, which holds the current path tween so that a stop
 * or forced clear can kill it.
 */
#include "game/race/machine/CarSlopeGimmick.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tw.h"
#include "game/race/machine/CompleteActionSlot.h"
#include "game/race/machine/LaneMaterial.h"
#include "game/race/machine/MachineSound.h"

using engine::tw::Ease;

void CarSlopeGimmick::Init(int charaId) {
    BaseGimmick::Init(charaId);
    if (EndTransform) EndTransform->gameObject().setActive(false);
    if (EndWall) EndWall->setActive(false);
    if (auto car = game::race::LaneMaterial("Car/Car", charaId))
        for (const auto& r : _carRenderers)
            if (r) r->setSharedMaterial(0, car);
    auto side = game::race::LaneMaterial("RoadSide/RoadSide", charaId);
    auto paint = [&](const engine::Ref<engine::MeshRenderer>& r, std::string_view road) {
        if (r) r->setSharedMaterials({game::race::LaneMaterial(road, charaId), side, side});
    };
    paint(_roadMiniRenderer, "Road/Mini/Road");
    paint(_roadAftorRenderer, "Road/S/Road");
    paint(_roadBeforRenderer, "Road/S/Road");
}

void CarSlopeGimmick::MoveAlongPath(int index) {
    if (!CarTransform || index < 0 || index >= static_cast<int>(_pathCreators.size())) return;
    const auto& path = _pathCreators[static_cast<size_t>(index)];
    if (!path) return;
    engine::Transform& car = *CarTransform;
    car.setPosition(path->GetPointAtTime(distanceTravelled, _endOfPathInstruction));
    car.setRotation(path->GetRotationAtTime(distanceTravelled, _endOfPathInstruction));
    // Drops the roll that the path's rotation brings, so the car does not lean sideways.
    engine::Vec3 e = car.localEulerAngles();
    e.z = 0.0f;
    car.setLocalEulerAngles(e);
}

engine::tw::Tween CarSlopeGimmick::TweenAlongPath(int index, float to, double seconds, Ease ease) {
    // The start value is read from distanceTravelled, so a new tween goes on from where the last
    // one left the car. It is bound to the lifetime because both lambdas use this.
    return engine::tw::to([this] { return distanceTravelled; },
                          [this, index](float v) {
                              distanceTravelled = v;
                              MoveAlongPath(index);
                          },
                          to, seconds)
        .ease(ease)
        .bindTo(lifetime());
}

void CarSlopeGimmick::MoveStart(int count, int clearCount, float clearDuration, float aftorDuration,
                                std::function<void()> done) {
    if (IsComplete) return;
    if (CharacterID == 0) game::race::PlayMachineCue("car");
    if (_smokeEffect) _smokeEffect->setActive(true);
    // With clearCount 20, count 5 and clearDuration 4, the car goes to 0.25 in 1 s. With a
    // clearCount of 0, a count of 0 is already enough, so the divisions are not reached.
    const bool enough = count >= clearCount;
    const float c = static_cast<float>(clearCount);
    const float target = enough ? 1.0f : static_cast<float>(count) / c;
    const float seconds = enough ? clearDuration : clearDuration / c * static_cast<float>(count);
    _movetween = TweenAlongPath(0, target, seconds, Ease::OutQuart);
    if (!enough) return;  // the stop timer takes over
    _movetween.onComplete([this, aftorDuration, done = std::move(done)]() mutable {
        // Path 1 starts at its own beginning; left at 1, the tween would have no way to go.
        distanceTravelled = 0.0f;
        if (CharacterID == 0) game::race::PlayMachineCue("car");
        _movetween = TweenAlongPath(1, 1.0f, aftorDuration, Ease::Linear);
        _movetween.onComplete(
            [this, done = std::move(done)]() mutable { DriveOverTheEdge(std::move(done)); });
    });
}

void CarSlopeGimmick::DriveOverTheEdge(std::function<void()> done) {
    // Without the car or the jump point the show is skipped, but done still runs so the caller can
    // go on.
    if (!CarTransform || !_jumpTransform) {
        if (done) done();
        return;
    }
    engine::Transform& car = *CarTransform;
    // Not _movetween: a forced clear during the tilt would leave the car half over the edge.
    auto tilt = engine::tw::sequence();
    tilt.append(engine::tw::localRotate(car, {75.0f, 0.0f, 0.0f}, 1.0).ease(Ease::Linear))
        .join(engine::tw::localMove(car, _jumpTransform->localPosition(), 1.0).ease(Ease::Linear))
        .bindTo(lifetime())
        .onComplete([this, done = std::move(done)] {
            engine::Transform& jump = *_jumpTransform;
            engine::tw::localMoveY(jump, -5.0f, 5.0).ease(Ease::Linear).bindTo(lifetime());
            if (done) done();
            // A copy, so the car falls to 10 below the point's present height although the point
            // itself keeps moving. The car is tested again because done has just run.
            const engine::Vec3 j = jump.localPosition();
            if (!CarTransform) return;
            engine::tw::localMove(*CarTransform, {j.x, j.y - 10.0f, j.z}, 2.0)
                .ease(Ease::Linear)
                .bindTo(lifetime())
                .onComplete([this] {
                    if (CarTransform) CarTransform->gameObject().setActive(false);
                });
        })
        .play();
}

void CarSlopeGimmick::MoveStop(float clearDuration, std::function<void()> stumble) {
    const float v = distanceTravelled;
    _movetween.kill();
    // Half the climb's time: from 0.25 with a clearDuration of 4 it takes 0.5 s, against 1 s up.
    _movetween = TweenAlongPath(0, 0.0f, v * clearDuration * 0.5f, Ease::InExpo);
    _movetween.onComplete([this, stumble = std::move(stumble)] {
        if (_smokeEffect) _smokeEffect->setActive(false);
        if (stumble) stumble();
        if (CharacterID == 0) game::race::PlayMachineCue("hit");
    });
}

void CarSlopeGimmick::Complete() {
    game::race::RunCompleteAction(CompleteAction);
    IsComplete = true;
    if (EndTransform) EndTransform->gameObject().setActive(true);
}

void CarSlopeGimmick::OnForcedClear() {
    // Breaks the callback chain, so a path tween cannot move the car on after the clear.
    _movetween.kill();
    Complete();
    BaseGimmick::OnForcedClear();
}
