#pragma once
// Tuning values of the master table Parameter, looked up by keyword.
//
// Every value is a float. The game's convention for reading one:
//   flag  - on when the value truncated toward zero is 1 (1 and 1.5 on; 0.99, 2, -1 off)
//   count - the value truncated toward zero (-1.5 -> -1)
//   other - the float itself (durations, speeds, offsets, rates)
// A keyword that is not in the table reads 0: flags off, counts 0, durations 0.
// Each call walks the cached rows again, so a reloaded table takes effect at the next call.
#include <string_view>

class ParameterService {
public:
    // The Number of the first row whose Keyword equals key (exact, case-sensitive), else 0.
    float GetParam(std::string_view key) const;
    bool GetFlag(std::string_view key) const { return ToFlag(GetParam(key)); }
    int GetInt(std::string_view key) const { return ToInt(GetParam(key)); }

    // Truncated toward zero; NaN gives 0 and values beyond int stop at its limits.
    static int ToInt(float value);
    static bool ToFlag(float value) { return ToInt(value) == 1; }

    // The look-up over any sequence of rows with Keyword and Number.
    template <typename Rows>
    static float FindParam(const Rows& rows, std::string_view key) {
        for (const auto& row : rows) {
            if (row.Keyword == key) return row.Number;
        }
        return 0.0f;
    }
};
