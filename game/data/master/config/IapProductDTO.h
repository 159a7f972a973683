#pragma once
// In-app products (stored and cached; nothing reads them yet).
#include <array>
#include <string>

#include "game/data/dao/Column.h"
#include "game/data/dao/MasterVO.h"

struct IapProductDTO : MasterVO {
    int Id = 0;
    int IapId = 0;
    std::string ProductId;
    std::string ProductIdDebug;
    int Amount = 0;

    bool operator==(const IapProductDTO&) const = default;

    // The table's columns in order: name, declaration, default literal, field.
    static const std::array<game::Column<IapProductDTO>, 5> Columns;
};

inline constexpr std::array<game::Column<IapProductDTO>, 5> IapProductDTO::Columns = {{
    {"id", AttrType::PrimaryKey, "1", &IapProductDTO::Id},
    {"iap_id", AttrType::Integer, "0", &IapProductDTO::IapId},
    {"product_id", AttrType::Text, "0", &IapProductDTO::ProductId},
    {"product_id_debug", AttrType::Text, "0", &IapProductDTO::ProductIdDebug},
    {"amount", AttrType::Integer, "0", &IapProductDTO::Amount},
}};
static_assert(game::ValidColumns(IapProductDTO::Columns));
