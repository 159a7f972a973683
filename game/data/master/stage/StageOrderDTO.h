/*
 * Describes a row as a struct plus a constant column list whose member pointers lead generic code
 * to the fields. The member, its entry and the array size have to change together.
 */
#pragma once
// The stage played at each stage number, with its rewards and ad rules.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct StageOrderDTO : MasterVO {
    int Id = 0;
    // Separate from Id, so the same stage can appear at more than one position.
    int StageId = 0;
    int Coin = 0;
    int NormalSkinParameter = 0;
    int ItemParameter = 0;
    int IsShowAds = 0;
    int IsShowStartAds = 0;
    int IsShowStartAdsOnHome = 0;
    // The one fractional value here, hence a float member with a Real column; the other numbers
    // are int and Integer.
    float AutoAdInterval = 0;
    int IsNpcEnterGoal = 0;

    bool operator==(const StageOrderDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<StageOrderDTO>, 10> Columns;
};

inline constexpr std::array<game::Column<StageOrderDTO>, 10> StageOrderDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &StageOrderDTO::Id},
    {"stage_id", AttrType::Integer, "0", &StageOrderDTO::StageId},
    {"coin", AttrType::Integer, "0", &StageOrderDTO::Coin},
    {"normal_skin_parameter", AttrType::Integer, "0", &StageOrderDTO::NormalSkinParameter},
    {"item_parameter", AttrType::Integer, "0", &StageOrderDTO::ItemParameter},
    {"is_show_ads", AttrType::Integer, "0", &StageOrderDTO::IsShowAds},
    {"is_show_start_ads", AttrType::Integer, "0", &StageOrderDTO::IsShowStartAds},
    {"is_show_start_ads_on_home", AttrType::Integer, "0", &StageOrderDTO::IsShowStartAdsOnHome},
    {"auto_ad_interval", AttrType::Real, "0", &StageOrderDTO::AutoAdInterval},
    {"is_npc_enter_goal", AttrType::Integer, "0", &StageOrderDTO::IsNpcEnterGoal},
}};
// Runs at compile time, so a column list that ValidColumns rejects stops the build.
static_assert(game::ValidColumns(StageOrderDTO::Columns));
