#pragma once
// Debug preferences (the debug menu's own settings): ints and strings by key, kept in
// <dataDir>/prefs.json and written through on every set. Until a data folder is set they live in
// memory only. A missing key, or one holding another type, reads as the default; unlike KvStore,
// a default is not written.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class Prefs {
public:
    // Loads <dir>/prefs.json (an empty dir: memory only, dropping what was held).
    static void setDataDir(const std::filesystem::path& dir);
    static std::filesystem::path file();

    static int getInt(std::string_view key, int defaultValue = 0);
    static std::string getString(std::string_view key, std::string_view defaultValue = {});
    // False when the value could not be saved (it is still held for this run), or a string is
    // not UTF-8 (not held).
    static bool setInt(std::string_view key, int value);
    static bool setString(std::string_view key, std::string_view value);
    static bool hasKey(std::string_view key);
    static bool deleteKey(std::string_view key);
};

}  // namespace platform
