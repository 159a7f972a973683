/*
 * Maps the privacy answers to a table row through the column list, which names the member behind
 * each column.
 */
#pragma once
// The privacy answers of the player: one row, id 1.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/PlayerBaseDTO.h"

struct PlayerPrivacySettingDTO : PlayerBaseDTO {
    int Id = 0;
    // Starts at 0, as does the column default, so 0 is also what a player without a stored answer
    // has.
    int Age = 0;
    bool IsDoNotSell = false;
    int ShownPrivacyPopupVersion = 0;

    bool operator==(const PlayerPrivacySettingDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<PlayerPrivacySettingDTO>, 4> Columns;
};

// Four entries for four members; a member left out here would not reach the texts built from
// Columns.
inline constexpr std::array<game::Column<PlayerPrivacySettingDTO>, 4> PlayerPrivacySettingDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &PlayerPrivacySettingDTO::Id},
    {"age", AttrType::Integer, "0", &PlayerPrivacySettingDTO::Age},
    {"is_do_not_sell", AttrType::Integer, "0", &PlayerPrivacySettingDTO::IsDoNotSell},
    {"shown_privacy_popup_version", AttrType::Integer, "0",
     &PlayerPrivacySettingDTO::ShownPrivacyPopupVersion},
}};
static_assert(game::ValidColumns(PlayerPrivacySettingDTO::Columns));
