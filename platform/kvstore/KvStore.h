#pragma once
// The key-value save store. Each address names a JSON file and a tag in it ("<file>?tag=<name>",
// see KvAddress).
//
// A store file itself is never written here: it may be a packaged file copied into the data
// folder. Writes go to the overlay "<file>.local.json", and reads consult the overlay first, so
// copying the package again never loses a written value.
//
// A get with a default writes the default (saved at once) when neither file has the tag. A tag
// holding another type gives the default and is left as it is. A malformed address gives nullopt
// or false. Nothing here throws, and values never reach the log.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class KvStore {
public:
    static std::optional<std::string> getString(std::string_view address, std::string_view defaultValue);
    static std::optional<bool> getBool(std::string_view address, bool defaultValue);
    static std::optional<int64_t> getInt64(std::string_view address, int64_t defaultValue);

    // False for a malformed address, a string that is not UTF-8, or a failed write.
    static bool setString(std::string_view address, std::string_view value);
    static bool setBool(std::string_view address, bool value);
    static bool setInt64(std::string_view address, int64_t value);

    // The per-run copy of a packaged store file: tags of `packaged` that `copy` lacks are added;
    // tags already in `copy` keep their values (a generated "DBKey" survives every run). False,
    // with `copy` untouched, when the packaged file is missing or not a JSON object.
    static bool copyPackaged(const std::filesystem::path& packaged, const std::filesystem::path& copy);

    static std::filesystem::path overlayOf(const std::filesystem::path& file);
};

}  // namespace platform
