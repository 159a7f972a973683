#pragma once
#include <cstdint>
#include <string>

namespace platform {

// One Url::open request as tests see it.
struct UrlOpenRecord {
    int64_t frame = 0;
    std::string url;
    bool accepted = false;
};

}  // namespace platform
