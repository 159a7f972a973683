#pragma once
// The BridgeOnly lane gimmick. This stand-in carries only the base's contract; the runner's
// BridgeOnlyState drives it.
#include "game/race/gimmick/BaseGimmick.h"

class BridgeOnlyGimmick : public BaseGimmick {
public:
    BridgeOnlyGimmick() { GimmickType = ::GimmickType::BridgeOnly; }
};
