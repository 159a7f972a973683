#pragma once
// What a lane gimmick costs its runner, by the counting rule of its kind and the parameters:
// the blocks it takes at most, and the blocks a runner must bring to get through (the drill,
// mowing machine and motorcycle stop without blocks; the car slope fails below its clear count;
// the elevator, ship and bridge always let a runner through).
#include <string_view>

#include "game/race/gimmick/GimmickType.h"

class BaseGimmick;

namespace game::race {

struct MachineKeys {
    std::string_view moveSpeed;        // the runner's walking speed inside
    std::string_view consumeDistance;  // the consumption step; empty when the kind takes none
};

MachineKeys KeysOf(GimmickType type);
// The car slope's clear count and clear duration for its size.
int CarSlopeClearCount(GimmickSizeType size);
float CarSlopeClearDuration(GimmickSizeType size);

int BlocksTaken(const BaseGimmick& gimmick);
int BlocksToPass(const BaseGimmick& gimmick);

}  // namespace game::race
