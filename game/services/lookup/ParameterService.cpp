#include "game/services/lookup/ParameterService.h"

#include <cmath>
#include <limits>

#include "game/data/model/DBModel.h"

float ParameterService::GetParam(std::string_view key) const {
    return FindParam(Singleton<DBModel>::I().Game.Parameter.Values(), key);
}

int ParameterService::ToInt(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact in float; anything at or past it is beyond int.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
