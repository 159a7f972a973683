/*
 * Writes exception texts to the error log and fills numbered placeholders in one pass from left to
 * right. Inserted arguments are not scanned again, so braces inside them stay as they are.
 */
#include "game/base/log/DebugLog.h"

#include <charconv>

#include "engine/core/Log.h"

void DebugLog::LogException(const std::exception& exception) {
    engine::log::error(exception.what());
}

std::string DebugLog::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested first, so "{{0}}" gives "{0}" and reads no argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            const size_t close = format.find('}', i + 1);
            size_t index = 0;
            const char* first = format.data() + i + 1;
            // With no closing brace the range is empty, the number fails to parse and the brace is
            // copied as text.
            const char* last = close == std::string_view::npos ? first : format.data() + close;
            const auto [end, ec] = std::from_chars(first, last, index);
            // end == last demands digits alone, so "{0:F2}" is left unchanged.
            if (close != std::string_view::npos && ec == std::errc() && end == last && index < args.size()) {
                out += args[index];
                i = close + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}
