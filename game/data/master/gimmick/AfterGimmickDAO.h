/*
 * Supplies the after_gimmick table name; MasterDAO fills the cache with AfterGimmickDTO records.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/gimmick/AfterGimmickDTO.h"

class AfterGimmickDAO : public MasterDAO<AfterGimmickDTO> {
public:
    std::string_view TableName() const override { return "after_gimmick"; }
};
