/*
 * Ties the privacy record to its table and reports it as single-row, so PlayerModel seeds it when
 * nothing was loaded.
 */
#pragma once
#include <string_view>

#include "game/data/dao/PlayerBaseDAO.h"
#include "game/data/player/PlayerPrivacySettingDTO.h"

class PlayerPrivacySettingDAO : public PlayerBaseDAO<PlayerPrivacySettingDTO> {
public:
    std::string_view TableName() const override { return "player_privacy_setting"; }
    bool _isSingleCol() const override { return true; }
};
