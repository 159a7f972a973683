/*
 * Ties ab_test to AbTestDTO, leaving loading and saving to MasterDAO.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/config/AbTestDTO.h"

class AbTestDAO : public MasterDAO<AbTestDTO> {
public:
    std::string_view TableName() const override { return "ab_test"; }
};
