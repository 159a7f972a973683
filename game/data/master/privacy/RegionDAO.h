/*
 * Binds RegionDTO rows to the region table through the shared MasterDAO.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/privacy/RegionDTO.h"

class RegionDAO : public MasterDAO<RegionDTO> {
public:
    std::string_view TableName() const override { return "region"; }
};
