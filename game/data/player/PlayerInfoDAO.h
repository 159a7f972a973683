/*
 * Ties the profile record to its table and reports it as single-row, so an empty cache gets a seed
 * record.
 */
#pragma once
#include <string_view>

#include "game/data/dao/PlayerBaseDAO.h"
#include "game/data/player/PlayerInfoDTO.h"

class PlayerInfoDAO : public PlayerBaseDAO<PlayerInfoDTO> {
public:
    std::string_view TableName() const override { return "player_info"; }
    bool _isSingleCol() const override { return true; }
};
