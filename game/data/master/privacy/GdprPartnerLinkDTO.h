#pragma once
// Partner names and policy addresses shown by the data-sharing popup.
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct GdprPartnerLinkDTO : MasterVO {
    int Id = 0;
    std::string Title;
    std::string Url;

    bool operator==(const GdprPartnerLinkDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<GdprPartnerLinkDTO>, 3> Columns;
};

inline constexpr std::array<game::Column<GdprPartnerLinkDTO>, 3> GdprPartnerLinkDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &GdprPartnerLinkDTO::Id},
    {"title", AttrType::Text, "0", &GdprPartnerLinkDTO::Title},
    {"url", AttrType::Text, "0", &GdprPartnerLinkDTO::Url},
}};
static_assert(game::ValidColumns(GdprPartnerLinkDTO::Columns));
