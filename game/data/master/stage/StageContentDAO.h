/*
 * Binds StageContentDTO rows to the stage_content table through the shared MasterDAO.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/stage/StageContentDTO.h"

class StageContentDAO : public MasterDAO<StageContentDTO> {
public:
    std::string_view TableName() const override { return "stage_content"; }
};
