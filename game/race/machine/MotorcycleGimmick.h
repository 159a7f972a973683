#pragma once
// The Motorcycle lane gimmick. This stand-in carries only the base's contract; the runner's
// MotorcycleState drives it.
#include "game/race/gimmick/BaseGimmick.h"

class MotorcycleGimmick : public BaseGimmick {
public:
    MotorcycleGimmick() { GimmickType = ::GimmickType::Motorcycle; }
};
