/*
 * Binds BgDTO rows to the bg table through the shared MasterDAO.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/stage/BgDTO.h"

class BgDAO : public MasterDAO<BgDTO> {
public:
    std::string_view TableName() const override { return "bg"; }
};
