#pragma once
// The Ship lane gimmick. This stand-in carries only the base's contract; the runner's
// ShipState drives it.
#include "game/race/gimmick/BaseGimmick.h"

class ShipGimmick : public BaseGimmick {
public:
    ShipGimmick() { GimmickType = ::GimmickType::Ship; }
};
