#pragma once
// The elevator lane gimmick: a platform that rises to the next field. This stand-in carries the
// base's contract and the length that sets its block count; the runner's ElevatorState drives it.
#include "game/race/gimmick/BaseGimmick.h"

class ElevatorGimmick : public BaseGimmick {
public:
    ElevatorGimmick() { GimmickType = ::GimmickType::Elevator; }
    // The length that sets the elevator's block count, in place of Depth.
    float ConsumeDepath = 0.0f;
};
