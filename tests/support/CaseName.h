#pragma once
// A readable name for one case of a value-parameterised test, made from the case's own words:
// "race interval of 5 s is off" -> "RaceIntervalOf5SIsOff". gtest takes only letters, digits and
// '_', so other characters go, each word starts upper-case, and digits on both sides of a gap
// keep a '_' between them ("0.05" -> "0_05", "0,3,5" -> "0_3_5").
#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string caseName(std::string_view words) {
    std::string out;
    bool gap = true;
    for (const char c : words) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) {
            gap = true;
            continue;
        }
        if (gap && std::isdigit(u) && !out.empty() && std::isdigit(static_cast<unsigned char>(out.back())))
            out += '_';
        out += gap ? static_cast<char>(std::toupper(u)) : c;
        gap = false;
    }
    return out.empty() ? std::string("Case") : out;
}

}  // namespace testsupport
