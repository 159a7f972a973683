#pragma once
// A stage: background, rivals and goal machine.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct StageDTO : MasterVO {
    int Id = 0;
    int BgId = 0;
    std::string NpcIdList;
    int GoalGimmickId = 0;

    bool operator==(const StageDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<StageDTO>, 4> Columns;
};

inline constexpr std::array<game::Column<StageDTO>, 4> StageDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &StageDTO::Id},
    {"bg_id", AttrType::Integer, "0", &StageDTO::BgId},
    {"npc_id_list", AttrType::Text, "0", &StageDTO::NpcIdList},
    {"goal_gimmick_id", AttrType::Integer, "0", &StageDTO::GoalGimmickId},
}};
static_assert(game::ValidColumns(StageDTO::Columns));
