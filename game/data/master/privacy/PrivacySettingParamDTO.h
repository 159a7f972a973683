/*
 * Describes one privacy_setting_param row and maps its fields to columns for the shared access
 * code.
 */
#pragma once
// Privacy parameters by keyword.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct PrivacySettingParamDTO : MasterVO {
    int Id = 0;
    std::string Keyword;
    std::string Param01;

    bool operator==(const PrivacySettingParamDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<PrivacySettingParamDTO>, 3> Columns;
};

// Param01 is text, so a number 5 in the master file is stored as "5". A JSON null gives the
// default literal "0", not an empty string.
inline constexpr std::array<game::Column<PrivacySettingParamDTO>, 3> PrivacySettingParamDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &PrivacySettingParamDTO::Id},
    {"keyword", AttrType::Text, "0", &PrivacySettingParamDTO::Keyword},
    {"param_01", AttrType::Text, "0", &PrivacySettingParamDTO::Param01},
}};
static_assert(game::ValidColumns(PrivacySettingParamDTO::Columns));
