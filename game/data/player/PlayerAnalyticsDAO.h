/*
 * Ties the analytics record to its table and reports it as single-row, so PlayerModel seeds it
 * when nothing was loaded.
 */
#pragma once
#include <string_view>

#include "game/data/dao/PlayerBaseDAO.h"
#include "game/data/player/PlayerAnalyticsDTO.h"

class PlayerAnalyticsDAO : public PlayerBaseDAO<PlayerAnalyticsDTO> {
public:
    std::string_view TableName() const override { return "player_analytics"; }
    bool _isSingleCol() const override { return true; }
};
