/*
 * Ties the parameter table to ParameterDTO; reading and writing come from MasterDAO.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/config/ParameterDTO.h"

class ParameterDAO : public MasterDAO<ParameterDTO> {
public:
    std::string_view TableName() const override { return "parameter"; }
};
