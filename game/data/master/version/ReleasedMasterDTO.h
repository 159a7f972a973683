#pragma once
// One row per released app version with the game-master version it uses.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct ReleasedMasterDTO : MasterVO {
    int Id = 0;
    std::string AppVersion;
    int IosMasterVersion = 0;
    int AndroidMasterVersion = 0;

    bool operator==(const ReleasedMasterDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<ReleasedMasterDTO>, 4> Columns;
};

inline constexpr std::array<game::Column<ReleasedMasterDTO>, 4> ReleasedMasterDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &ReleasedMasterDTO::Id},
    {"app_version", AttrType::Text, "'0.0.0'", &ReleasedMasterDTO::AppVersion},
    {"ios_master_version", AttrType::Integer, "0", &ReleasedMasterDTO::IosMasterVersion},
    {"android_master_version", AttrType::Integer, "0", &ReleasedMasterDTO::AndroidMasterVersion},
}};
static_assert(game::ValidColumns(ReleasedMasterDTO::Columns));
