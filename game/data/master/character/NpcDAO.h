/*
 * Ties the npc table to NpcDTO for MasterDAO's loading and saving.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/character/NpcDTO.h"

class NpcDAO : public MasterDAO<NpcDTO> {
public:
    std::string_view TableName() const override { return "npc"; }
};
