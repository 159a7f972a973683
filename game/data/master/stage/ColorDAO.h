/*
 * Binds ColorDTO rows to the color table through the shared MasterDAO.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/stage/ColorDTO.h"

class ColorDAO : public MasterDAO<ColorDTO> {
public:
    std::string_view TableName() const override { return "color"; }
};
