#include "tools/common/CodeUnitMask.h"

#include "engine/core/Text.h"

namespace tools {

std::optional<std::string> ApplyCodeUnitMask(std::string_view utf8, std::uint8_t mask) {
    std::u16string units = engine::text::utf8ToUtf16(utf8);
    // The conversion replaces broken sequences with U+FFFD; only valid text converts back to
    // itself, and the tool refuses anything else rather than publish altered text.
    if (engine::text::utf16ToUtf8(units) != utf8) return std::nullopt;
    // The mask keeps each surrogate half in its own range, so pairs stay pairs.
    for (char16_t& u : units) u = static_cast<char16_t>(u ^ mask);
    return engine::text::utf16ToUtf8(units);
}

}  // namespace tools
