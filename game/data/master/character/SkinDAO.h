/*
 * Supplies the name under which MasterDAO finds and stores skin rows.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/character/SkinDTO.h"

class SkinDAO : public MasterDAO<SkinDTO> {
public:
    std::string_view TableName() const override { return "skin"; }
};
