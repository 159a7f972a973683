#pragma once
// The host as the game sees it: time zone, advertising id, the app's identity, OS, model, locale,
// clipboard. Nothing here throws; a value that cannot be found is an empty string (the time zone
// falls back to "UTC").
//
// Headless defaults when unconfigured: time zone "UTC", advertising id "", OS "Linux",
// model "Headless", country "".
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/DeviceConfig.h"

namespace platform {

class Device {
public:
    static void configure(DeviceConfig config);
    static const DeviceConfig& config();

    // An Olson id such as "Europe/Paris" (see resolveTimeZoneId).
    static std::string timeZoneId();
    // Stable across runs: configured, else kept in <dataDir>/advertising_id (made on first use).
    static std::string advertisingId();
    static std::string appId();
    static std::string appVersion();
    static std::string osName();
    static std::string deviceModel();
    // Two upper-case letters from the locale (LC_ALL, LC_MESSAGES, LANG), or "".
    static std::string localeCountry();

    // Windowed: the system clipboard (needs SDL video). Always recorded for tests.
    static bool clipboardSet(std::string_view text);
    static const std::vector<std::string>& clipboardRecord();

    // The host's time-zone id: TZ (a leading ':' and any ".../zoneinfo/" prefix removed), else the
    // first line of <etc>/timezone, else the target of <etc>/localtime after "zoneinfo/", else "UTC".
    // `tz` is the TZ value or nullptr.
    static std::string resolveTimeZoneId(const char* tz, const std::filesystem::path& etc);
    // "en_US.UTF-8" -> "US"; "C", "POSIX" and malformed values -> "".
    static std::string countryFromLocale(std::string_view locale);
};

}  // namespace platform
