/*
 * Binds StageOrderDTO rows to the stage_order table through the shared MasterDAO.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/stage/StageOrderDTO.h"

class StageOrderDAO : public MasterDAO<StageOrderDTO> {
public:
    std::string_view TableName() const override { return "stage_order"; }
};
