#pragma once
// A fresh folder of the benchmark's own under the system's temporary directory, removed with
// everything in it at the end: a benchmark writes nowhere else, and two runs never share one.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace bench {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix) {
        std::error_code ec;  // the throwing overload would abort on a TMPDIR that names no folder
        std::string pattern = (std::filesystem::temp_directory_path(ec) / prefix).string() + "-XXXXXX";
        if (ec || ::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "cannot make a temporary folder %s\n", pattern.c_str());
            std::exit(1);
        }
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

}  // namespace bench
