/*
 * Supplies the push table name; MasterDAO builds the PushDTO rows.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/config/PushDTO.h"

class PushDAO : public MasterDAO<PushDTO> {
public:
    std::string_view TableName() const override { return "push"; }
};
