/*
 * Ties the box_coin table to BoxCoinDTO; MasterDAO does the loading and saving.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/character/BoxCoinDTO.h"

class BoxCoinDAO : public MasterDAO<BoxCoinDTO> {
public:
    std::string_view TableName() const override { return "box_coin"; }
};
