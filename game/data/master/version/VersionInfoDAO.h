/*
 * Binds VersionInfoDTO rows to the version_info table through the shared MasterDAO.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/version/VersionInfoDTO.h"

class VersionInfoDAO : public MasterDAO<VersionInfoDTO> {
public:
    std::string_view TableName() const override { return "version_info"; }
};
