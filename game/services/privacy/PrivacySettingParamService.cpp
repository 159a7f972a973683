/*
 * Finds a parameter's text in the cached rows and converts it strictly: blanks are trimmed, one
 * leading plus is dropped, and the rest counts only when from_chars consumes all of it. GetInt and
 * GetFloat chain GetString and the matching parser, so a missing keyword becomes an empty text and
 * then 0.
 */
#include "game/services/privacy/PrivacySettingParamService.h"

#include <charconv>
#include <cmath>

#include "game/data/model/DBModel.h"

namespace {

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes no leading '+'.
std::string_view DropPlus(std::string_view s) {
    // "+5" becomes "5", but "+-5" keeps its plus and fails to parse instead of reading -5.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

}  // namespace

std::string PrivacySettingParamService::GetString(std::string_view key) const {
    for (const auto& row : Singleton<DBModel>::I().Game.PrivacySettingParam.Values()) {
        if (row.Keyword == key) return row.Param01;
    }
    return {};
}

int PrivacySettingParamService::ParseInt(std::string_view text) {
    const std::string_view t = DropPlus(Trim(text));
    int value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // "12a" stops before the letter and gives 0, not 12; a number beyond int sets ec and gives 0
    // too.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return 0;
    return value;
}

float PrivacySettingParamService::ParseFloat(std::string_view text) {
    const std::string_view t = DropPlus(Trim(text));
    float value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars accepts "inf" and "nan", so the isfinite test is what turns them into 0.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty() || !std::isfinite(value)) return 0;
    return value;
}

int PrivacySettingParamService::GetInt(std::string_view key) const {
    return ParseInt(GetString(key));
}

float PrivacySettingParamService::GetFloat(std::string_view key) const {
    return ParseFloat(GetString(key));
}
