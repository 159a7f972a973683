/*
 * Maps a database row onto a plain struct. Columns ties each member to its column name, declared
 * type and default literal through a member pointer, so generic code can reach the fields without
 * naming them. A new column needs a member, an entry and a larger array size together.
 */
#pragma once
// The fields of a stage, in table order, with their gimmicks, gates and rival tuning.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct StageContentDTO : MasterVO {
    int Id = 0;
    // Not the primary key, so several rows can carry the same stage id and together make up one
    // stage.
    int StageId = 0;
    int FieldId = 0;
    int GimmickId = 0;
    int AfterGimmickId = 0;
    int IsShowAdsFlag = 0;
    int IsShowSpeedup = 0;
    int IsShowShortcut = 0;
    int IsShowNeedle = 0;
    int PlusGateValue = 0;
    int MinusGateValue = 0;
    float MultGateRate = 0;
    int DividedGateValue = 0;
    int FieldColorId = 0;
    // Kept as the raw column text; this struct neither splits nor checks the list.
    std::string NpcIdList;
    std::string WarpNpcBlockCountList;
    std::string WarpNpcAdvantage;
    float PlayerBlockRate = 0;
    int WeatherId = 0;

    // Compares the MasterVO base and every member in turn; the float members must match exactly,
    // with no tolerance.
    bool operator==(const StageContentDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<StageContentDTO>, 19> Columns;
};

// The size 19 is stated here and in the class, and both must agree. Too many entries fail to
// compile.
inline constexpr std::array<game::Column<StageContentDTO>, 19> StageContentDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &StageContentDTO::Id},
    {"stage_id", AttrType::Integer, "0", &StageContentDTO::StageId},
    {"field_id", AttrType::Integer, "0", &StageContentDTO::FieldId},
    {"gimmick_id", AttrType::Integer, "0", &StageContentDTO::GimmickId},
    {"after_gimmick_id", AttrType::Integer, "0", &StageContentDTO::AfterGimmickId},
    {"is_show_ads_flag", AttrType::Integer, "0", &StageContentDTO::IsShowAdsFlag},
    {"is_show_speedup", AttrType::Integer, "0", &StageContentDTO::IsShowSpeedup},
    {"is_show_shortcut", AttrType::Integer, "0", &StageContentDTO::IsShowShortcut},
    {"is_show_needle", AttrType::Integer, "0", &StageContentDTO::IsShowNeedle},
    {"plus_gate_value", AttrType::Integer, "0", &StageContentDTO::PlusGateValue},
    {"minus_gate_value", AttrType::Integer, "0", &StageContentDTO::MinusGateValue},
    {"mult_gate_rate", AttrType::Real, "0", &StageContentDTO::MultGateRate},
    {"divided_gate_value", AttrType::Integer, "0", &StageContentDTO::DividedGateValue},
    {"field_color_id", AttrType::Integer, "0", &StageContentDTO::FieldColorId},
    {"npc_id_list", AttrType::Text, "0", &StageContentDTO::NpcIdList},
    {"warp_npc_block_count_list", AttrType::Text, "0", &StageContentDTO::WarpNpcBlockCountList},
    {"warp_npc_advantage", AttrType::Text, "0", &StageContentDTO::WarpNpcAdvantage},
    {"player_block_rate", AttrType::Real, "0", &StageContentDTO::PlayerBlockRate},
    {"weather_id", AttrType::Integer, "0", &StageContentDTO::WeatherId},
}};
static_assert(game::ValidColumns(StageContentDTO::Columns));
