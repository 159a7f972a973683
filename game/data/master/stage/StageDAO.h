/*
 * Binds StageDTO rows to the stage table through the shared MasterDAO.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/stage/StageDTO.h"

class StageDAO : public MasterDAO<StageDTO> {
public:
    std::string_view TableName() const override { return "stage"; }
};
