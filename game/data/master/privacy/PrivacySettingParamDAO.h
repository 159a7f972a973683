/*
 * Supplies the privacy_setting_param name by which MasterDAO finds the table and later saves it.
 */
#pragma once
#include <string_view>

#include "game/data/dao/MasterDAO.h"
#include "game/data/master/privacy/PrivacySettingParamDTO.h"

class PrivacySettingParamDAO : public MasterDAO<PrivacySettingParamDTO> {
public:
    std::string_view TableName() const override { return "privacy_setting_param"; }
};
