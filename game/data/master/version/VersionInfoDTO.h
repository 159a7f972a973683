/*
 * Pairs a struct with a constant column list, so generic table code reaches each field through its
 * member pointer. Text and integer columns map to std::string and int members.
 */
#pragma once
// The minimum app versions and store links; one row.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct VersionInfoDTO : MasterVO {
    int Id = 0;
    // Held as text, so a plain string comparison does not follow version order: "1.10.0" sorts
    // before "1.9.0". Compare the numeric parts instead.
    std::string MinVersionIos;
    std::string MinVersionAndroid;
    std::string ForceUpdateLinkIos;
    std::string ForceUpdateLinkAndroid;
    int EveryTimeUpdate = 0;

    bool operator==(const VersionInfoDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<VersionInfoDTO>, 6> Columns;
};

inline constexpr std::array<game::Column<VersionInfoDTO>, 6> VersionInfoDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &VersionInfoDTO::Id},
    {"min_version_ios", AttrType::Text, "0", &VersionInfoDTO::MinVersionIos},
    {"min_version_android", AttrType::Text, "0", &VersionInfoDTO::MinVersionAndroid},
    {"force_update_link_ios", AttrType::Text, "0", &VersionInfoDTO::ForceUpdateLinkIos},
    {"force_update_link_android", AttrType::Text, "0", &VersionInfoDTO::ForceUpdateLinkAndroid},
    {"every_time_update", AttrType::Integer, "0", &VersionInfoDTO::EveryTimeUpdate},
}};
static_assert(game::ValidColumns(VersionInfoDTO::Columns));
