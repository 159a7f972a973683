#pragma once
// Master rows a test sets in the in-memory model, for test programs that link game_data.
#include <string>
#include <string_view>

#include "game/data/model/DBModel.h"

namespace testsupport {

// Replaces the parameter row of `key`, or adds one with the next id.
inline void setParameterIn(GameMasterModel& model, std::string_view key, float value) {
    auto& rows = model.Parameter.Cache;
    for (auto& row : rows)
        if (row.Keyword == key) {
            row.Number = value;
            return;
        }
    ParameterDTO row;
    row.Id = static_cast<int>(rows.size()) + 1;
    row.Keyword = std::string(key);
    row.Number = value;
    rows.push_back(row);
}

// The same in the game master in use.
inline void setParameter(std::string_view key, float value) {
    setParameterIn(Singleton<DBModel>::I().Game, key, value);
}

}  // namespace testsupport
