/*
 * Supplies the npc_name table name, used as master-file key and database table.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/character/NpcNameDTO.h"

class NpcNameDAO : public MasterDAO<NpcNameDTO> {
public:
    std::string_view TableName() const override { return "npc_name"; }
};
