#pragma once
// The Mowing lane gimmick. This stand-in carries only the base's contract; the runner's
// MowingState drives it.
#include "game/race/gimmick/BaseGimmick.h"

class MowingGimmick : public BaseGimmick {
public:
    MowingGimmick() { GimmickType = ::GimmickType::Mowing; }
};
