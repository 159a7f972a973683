#pragma once
// Texts of the master table Word, looked up by keyword: colour codes (keys ending
// "_color_code") and the contact and data-deletion mail texts.
// Each call walks the cached rows again, so a reloaded table takes effect at the next call.
#include <string>
#include <string_view>

class WordService {
public:
    // The Text of the first row whose Keyword equals key (exact, case-sensitive), else "".
    std::string GetWord(std::string_view key) const;

    // The look-up over any sequence of rows with Keyword and Text.
    template <typename Rows>
    static std::string FindWord(const Rows& rows, std::string_view key) {
        for (const auto& row : rows) {
            if (row.Keyword == key) return std::string(row.Text);
        }
        return {};
    }
};
