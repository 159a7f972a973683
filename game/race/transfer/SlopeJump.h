#pragma once
// The slide transfer: from the top of the slope (JumpStartTrn) the runner slides down to
// MiddleTrn, up the ramp to the take-off (EndTrn) and jumps onto the next field.
#include "engine/core/Ref.h"
#include "game/race/gimmick/BaseAfterGimmick.h"

class SlopeJump : public BaseAfterGimmick {
public:
    SlopeJump() { AfterGimmickType = ::AfterGimmickType::SlopeJump; }

    engine::Ref<engine::Transform> JumpStartTrn;
    engine::Ref<engine::Transform> MiddleTrn;
    engine::Ref<engine::Transform> EndTrn;
};
