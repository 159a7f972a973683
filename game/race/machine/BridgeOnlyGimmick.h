#pragma once
// The bridge: walked across, no machine, no blocks spent, never complete. Its exit stays as the
// template has it (active), so the runner's BridgeOnlyState leads on at the "End" trigger.
#include "game/race/gimmick/BaseGimmick.h"

class BridgeOnlyGimmick : public BaseGimmick {
public:
    BridgeOnlyGimmick() { GimmickType = ::GimmickType::BridgeOnly; }

    void Init(int charaId) override { BaseGimmick::Init(charaId); }
    // No flow calls it.
    void Complete();
};
