/*
 * Supplies the tenjin_event name, which must match the master file's key exactly.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/config/TenjinEventDTO.h"

class TenjinEventDAO : public MasterDAO<TenjinEventDTO> {
public:
    std::string_view TableName() const override { return "tenjin_event"; }
};
