/*
 * Ties the owned-skin record to its table; as it is not single-row, PlayerModel leaves an empty
 * cache unseeded.
 */
#pragma once
#include <string_view>

#include "game/data/dao/PlayerBaseDAO.h"
#include "game/data/player/PlayerSkinDTO.h"

class PlayerSkinDAO : public PlayerBaseDAO<PlayerSkinDTO> {
public:
    std::string_view TableName() const override { return "player_skin"; }
    bool _isSingleCol() const override { return false; }
};
