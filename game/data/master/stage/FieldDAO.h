/*
 * Binds FieldDTO rows to the field table through the shared MasterDAO.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/stage/FieldDTO.h"

class FieldDAO : public MasterDAO<FieldDTO> {
public:
    std::string_view TableName() const override { return "field"; }
};
