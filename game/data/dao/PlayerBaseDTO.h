#pragma once
// Base of the player-table records (data the game writes).
#include "game/data/dao/BaseDTO.h"

struct PlayerBaseDTO : BaseDTO {
    bool operator==(const PlayerBaseDTO&) const = default;
};
