/*
 * Supplies the iap_product name that MasterDAO looks up in the master file.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/config/IapProductDTO.h"

class IapProductDAO : public MasterDAO<IapProductDTO> {
public:
    std::string_view TableName() const override { return "iap_product"; }
};
