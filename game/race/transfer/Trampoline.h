#pragma once
// The trampoline transfer: a start pad and a chain of pads jumped in order, the last jump a
// forward flip onto the next field.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/race/gimmick/BaseAfterGimmick.h"

// One pad: its landing point (1.6 above the bed, where a runner jumps to before sinking in) and
// its spring, squeezed when landed on and stretched when left.
class TrampolineBase : public engine::Component {
public:
    engine::Ref<engine::Transform> _point;
    engine::Ref<engine::Transform> _spring;

    engine::Vec3 Position() const { return _point ? _point->position() : transform().position(); }
    engine::Ref<engine::Transform> Spring() const { return _spring; }
};

class Trampoline : public BaseAfterGimmick {
public:
    Trampoline() { AfterGimmickType = ::AfterGimmickType::Trampoline; }

    engine::Ref<TrampolineBase> _start;
    std::vector<engine::Ref<TrampolineBase>> _jumpPoints;

    void Init(int charaId) override { CharacterID = charaId; }
    engine::Ref<TrampolineBase> StartPoint() const { return _start; }
    const std::vector<engine::Ref<TrampolineBase>>& JumpPoints() const { return _jumpPoints; }
};
