/*
 * Binds ReleasedMasterDTO rows, one per app version, to the released_master table through
 * MasterDAO.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/version/ReleasedMasterDTO.h"

class ReleasedMasterDAO : public MasterDAO<ReleasedMasterDTO> {
public:
    std::string_view TableName() const override { return "released_master"; }
};
