#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when its
// owner goes. A test writes only inside one of these.
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// The system's temporary folder, where every TempDir goes. Checked once: when TMPDIR (or TMP,
// TEMP, TEMPDIR, as the library reads them) names no folder, the program prints one line naming
// it and exits with code 1, rather than fail every test with an exception of its own.
const std::filesystem::path& tempRoot();

class TempDir {
public:
    // `prefix` starts the folder's name, so a folder a crashed test left behind tells whose it is.
    // A folder that cannot be made stops the program: a test must never fall back to another.
    explicit TempDir(std::string_view prefix = "voltkin-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path / relative; }
    // Writes `text` to the file at `relative`, making its folders; returns the file's path.
    std::filesystem::path write(const std::filesystem::path& relative, std::string_view text) const;

    const std::filesystem::path path;
};

}  // namespace testsupport
