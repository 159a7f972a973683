#pragma once
// What the device bridge reports. Unset values are read from the host in windowed mode; in
// headless mode every value comes from here (unset ones take the fixed defaults of Device.h).
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct DeviceConfig {
    bool headless = true;
    // Where the advertising id is kept between runs (windowed mode).
    std::filesystem::path dataDir;
    std::optional<std::string> timeZoneId;
    std::optional<std::string> advertisingId;
    std::optional<std::string> osName;
    std::optional<std::string> deviceModel;
    std::optional<std::string> localeCountry;
};

}  // namespace platform
