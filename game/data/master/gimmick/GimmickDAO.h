/*
 * Ties the gimmick table to GimmickDTO; loading and saving are MasterDAO's work.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/gimmick/GimmickDTO.h"

class GimmickDAO : public MasterDAO<GimmickDTO> {
public:
    std::string_view TableName() const override { return "gimmick"; }
};
