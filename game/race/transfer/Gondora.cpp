/*
 * Raises the lift box in steps and opens or closes its doors by scaling them along x. Init fixes
 * the target height from the box's current y, so it must run before the first UpGroundPosition
 * call.
 */
#include "game/race/transfer/Gondora.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

void Gondora::Init(int charaId) {
    BaseAfterGimmick::Init(charaId);
    _liftY = _boxTrn ? _boxTrn->position().y : transform().position().y;
    _destHeight = _liftY + Height;
}

void Gondora::OnForcedClear() {
    if (_boxTrn) _boxTrn->gameObject().setActive(false);
}

void Gondora::CloseEnterDoor() {
    if (_enterDoorTrn) engine::tw::scaleX(*_enterDoorTrn, 1.0f, 0.2).ease(engine::tw::Ease::Linear);
}

void Gondora::OpenExitDoor() {
    if (_exitDoorTrn) engine::tw::scaleX(*_exitDoorTrn, 0.0f, 0.2).ease(engine::tw::Ease::Linear);
}

float Gondora::UpGroundPosition(float diff) {
    const float from = _boxTrn ? _boxTrn->position().y : _liftY;
    float to = from + diff;
    const bool arrived = to >= _destHeight;
    // With the box at 4.9, a target of 5 and a diff of 0.3, the box stops at 5 and 0.1 is
    // returned. The max keeps a box already above the target from being pulled down.
    if (arrived) to = std::max(from, _destHeight);
    if (_boxTrn) {
        engine::Vec3 p = _boxTrn->position();
        p.y = to;
        _boxTrn->setPosition(p);
    }
    _liftY = to;
    if (arrived && !IsCompleteCarry) {
        IsCompleteCarry = true;
        OpenExitDoor();
    }
    return to - from;
}

engine::Vec3 Gondora::GetCenterPosition() const {
    return transform().position() + engine::Vec3(0.0f, 0.0f, Depth / 2.0f);
}
