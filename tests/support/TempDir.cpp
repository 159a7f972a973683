/*
 * Makes a uniquely named folder at construction, writes files below it on request and deletes the
 * whole tree at destruction.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace testsupport {
namespace {

std::filesystem::path makeFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "cannot make a temporary folder %s\n", pattern.c_str());
        std::abort();
    }
    return pattern;
}

}  // namespace

TempDir::TempDir(std::string_view prefix) : path(makeFolder(prefix)) {}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ec);
}

std::filesystem::path TempDir::write(const std::filesystem::path& relative, std::string_view text) const {
    const std::filesystem::path file = path / relative;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
}

}  // namespace testsupport
