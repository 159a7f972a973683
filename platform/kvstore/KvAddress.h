#pragma once
// "<file>?tag=<name>": the file is everything before the last '?', which must be followed by
// "tag=" and a non-empty name. Addresses holding NUL or other control characters are refused, as
// a NUL would silently cut the file name short.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct KvAddress {
    std::filesystem::path file;
    std::string tag;

    static std::optional<KvAddress> parse(std::string_view address);
};

}  // namespace platform
