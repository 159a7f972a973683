#pragma once
// The privacy parameters (master table privacy_setting_param) by keyword, as text, integer,
// number or flag. A missing keyword, or a value that does not parse, reads "", 0, 0 or false.
#include <string>
#include <string_view>

#include "game/base/Singleton.h"

class PrivacySettingParamService : public Singleton<PrivacySettingParamService> {
public:
    // Param01 of the first row with that keyword.
    std::string GetString(std::string_view key) const;
    // Decimal digits with an optional sign, surrounding blanks allowed: "13", " -2 ".
    int GetInt(std::string_view key) const;
    // GetInt != 0, so "1" and "2" are on and "true" is off.
    bool GetBool(std::string_view key) const { return GetInt(key) != 0; }
    float GetFloat(std::string_view key) const;

    static int ParseInt(std::string_view text);
    static float ParseFloat(std::string_view text);
};
