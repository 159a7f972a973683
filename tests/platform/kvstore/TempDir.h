#pragma once
// File helpers of the key-value store tests; each test works in its own TempDir.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/fs/Files.h"
#include "support/TempDir.h"

namespace kvtest {

using testsupport::TempDir;

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p) << text;
}
inline std::string readFile(const std::filesystem::path& p) {
    return platform::fs::readAll(p).value_or("<none>");
}
inline unsigned modeOf(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}  // namespace kvtest
