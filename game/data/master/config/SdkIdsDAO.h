/*
 * Ties sdk_ids to SdkIdsDTO, with loading and saving inherited from MasterDAO.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/config/SdkIdsDTO.h"

class SdkIdsDAO : public MasterDAO<SdkIdsDTO> {
public:
    std::string_view TableName() const override { return "sdk_ids"; }
};
