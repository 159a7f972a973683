#pragma once
// The car slope lane gimmick: an all-or-nothing climb whose size (S, M, L) sets the blocks it
// needs. This stand-in carries the base's contract and the size; CarSlopeState drives it.
#include "game/race/gimmick/BaseGimmick.h"

class CarSlopeGimmick : public BaseGimmick {
public:
    CarSlopeGimmick() { GimmickType = ::GimmickType::CarSlope; }
    GimmickSizeType GimmickSize = GimmickSizeType::S;
};
