#pragma once
// The Drill lane gimmick. This stand-in carries only the base's contract; the runner's
// DrillState drives it.
#include "game/race/gimmick/BaseGimmick.h"

class DrillGimmick : public BaseGimmick {
public:
    DrillGimmick() { GimmickType = ::GimmickType::Drill; }
};
