/*
 * Makes uniquely named folders below one root, looked up once per process, and removes each with
 * its owner. A root or folder that cannot be had ends the program through stop(), so no TempDir is
 * constructed without its folder.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace testsupport {
namespace {

// _Exit runs no destructors or exit handlers, hence the flush by hand.
[[noreturn]] void stop(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

std::filesystem::path makeFolder(std::string_view prefix) {
    // mkdtemp replaces the six X in place: under /tmp, prefix "a" goes in as /tmp/a-XXXXXX and the
    // same string comes back as the folder's name.
    std::string pattern = (tempRoot() / prefix).string() + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        stop("tests: cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    return pattern;
}

}  // namespace

const std::filesystem::path& tempRoot() {
    static const std::filesystem::path root = [] {
        std::error_code ec;
        std::filesystem::path p = std::filesystem::temp_directory_path(ec);
        if (!ec) return p;
        for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
            if (const char* value = std::getenv(name))
                stop(std::string("tests: ") + name + " names '" + value +
                     "', which is not a folder; unset it or make the folder");
        }
        stop("tests: no temporary folder: " + ec.message());
    }();
    return root;
}

TempDir::TempDir(std::string_view prefix) : path(makeFolder(prefix)) {}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::filesystem::path TempDir::write(const std::filesystem::path& relative, std::string_view text) const {
    const std::filesystem::path file = path / relative;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary stream closes as this statement ends, so the text is flushed before the path
    // is returned.
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return file;
}

}  // namespace testsupport
