#pragma once
// The master files' text scrambling: every UTF-16 code unit of the text is combined by
// exclusive-or with one 8-bit mask. Only the low byte of a unit changes, so a surrogate stays a
// surrogate of the same half and the result is always valid UTF-8 again; applying the same
// mask twice gives the text back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// The scrambled (or, applied to scrambled text, the plain) UTF-8 text; nullopt when the input
// is not valid UTF-8.
std::optional<std::string> ApplyCodeUnitMask(std::string_view utf8, std::uint8_t mask);

}  // namespace tools
