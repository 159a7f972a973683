#pragma once
// Base of the master-table records (downloaded, read-only data).
#include "game/data/dao/BaseDTO.h"

struct MasterVO : BaseDTO {
    bool operator==(const MasterVO&) const = default;
};
