/*
 * Describes one npc row and maps each field to its column, so the shared access code can fill
 * records without code of its own here. A column absent from the master file takes the default
 * literal in the mapping, not the field initialiser.
 */
#pragma once
// Rival tuning by id.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct NpcDTO : MasterVO {
    int Id = 0;
    int ResearchMinBlockCount = 0;
    int ResearchMaxBlockCount = 0;
    int LimitBlockCount = 0;
    int ResearchNearBlockCount = 0;
    int ResearchFarBlockCount = 0;
    float PickUpRate = 0;
    float MoveSpeed = 0;
    float ChangeDirectionSpeed = 0;
    float ChaseProbability = 0;
    int NextGimmickMoveLimit = 0;

    bool operator==(const NpcDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<NpcDTO>, 11> Columns;
};

// The count 11 also stands in the declaration above, so a new column changes both. If a data row
// is too short to reach move_speed, its literal "0" is converted and MoveSpeed becomes 0; a
// missing id becomes 1.
inline constexpr std::array<game::Column<NpcDTO>, 11> NpcDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &NpcDTO::Id},
    {"research_min_block_count", AttrType::Integer, "0", &NpcDTO::ResearchMinBlockCount},
    {"research_max_block_count", AttrType::Integer, "0", &NpcDTO::ResearchMaxBlockCount},
    {"limit_block_count", AttrType::Integer, "0", &NpcDTO::LimitBlockCount},
    {"research_near_block_count", AttrType::Integer, "0", &NpcDTO::ResearchNearBlockCount},
    {"research_far_block_count", AttrType::Integer, "0", &NpcDTO::ResearchFarBlockCount},
    {"pick_up_rate", AttrType::Real, "0", &NpcDTO::PickUpRate},
    {"move_speed", AttrType::Real, "0", &NpcDTO::MoveSpeed},
    {"change_direction_speed", AttrType::Real, "0", &NpcDTO::ChangeDirectionSpeed},
    {"chase_probability", AttrType::Real, "0", &NpcDTO::ChaseProbability},
    {"next_gimmick_move_limit", AttrType::Integer, "0", &NpcDTO::NextGimmickMoveLimit},
}};
static_assert(game::ValidColumns(NpcDTO::Columns));
