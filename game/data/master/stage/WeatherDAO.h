/*
 * Binds WeatherDTO rows to the weather table through the shared MasterDAO.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/stage/WeatherDTO.h"

class WeatherDAO : public MasterDAO<WeatherDTO> {
public:
    std::string_view TableName() const override { return "weather"; }
};
