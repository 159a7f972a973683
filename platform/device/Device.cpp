/*
 * Answers questions about the host from one process-wide State that configure replaces. Most
 * getters take the configured value first, then a fixed default in headless mode, and only then
 * ask the host, so a headless run does not depend on the machine. The advertising id is the one
 * value written to disk, and it is cached in State after the first windowed read. Call configure
 * before the getters, since it also clears that cache and the clipboard record.
 */
#include "platform/device/Device.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include "engine/core/Log.h"

#ifndef VOLTKIN_APP_ID
// Without a build definition the id is empty, and appId returns "".
#define VOLTKIN_APP_ID ""
#endif
#ifndef VOLTKIN_APP_VERSION
#define VOLTKIN_APP_VERSION ""
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

struct State {
    DeviceConfig config;
    std::optional<std::string> adId;  // cached once read or made
    std::vector<std::string> clipboard;
};

// Built on first use, so callers do not depend on the order in which static objects are set up.
State& state() {
    static State s;
    return s;
}

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// "…/zoneinfo/posix/Europe/Paris" -> "Europe/Paris"; strings without "zoneinfo/" are returned as is.
std::string afterZoneinfo(std::string_view p) {
    const auto at = p.rfind("zoneinfo/");
    if (at == std::string_view::npos) return std::string(p);
    // 9 is the length of "zoneinfo/". The last occurrence is used, so earlier folders of that name
    // do not matter.
    std::string_view rest = p.substr(at + 9);
    for (std::string_view variant : {"posix/", "right/"})
        if (rest.substr(0, variant.size()) == variant) rest.remove_prefix(variant.size());
    return std::string(rest);
}

// No value means that the file could not be opened; an empty first line gives an empty string, so
// callers test for both.
std::optional<std::string> readFirstLine(const fs::path& p) {
    std::ifstream f(p);
    if (!f) return std::nullopt;
    std::string line;
    std::getline(f, line);
    return trim(line);
}

// Checks the characters and a length of 1 to 64, not the exact UUID layout. An empty or damaged
// file fails here and gets a new id.
bool looksLikeAdId(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

std::string makeUuidV4() {
    uint8_t b[16] = {};
    try {
        std::random_device rd;
        // Each 32-bit draw fills four bytes, lowest byte first, so four draws make the 16 bytes.
        for (int i = 0; i < 16; i += 4) {
            const uint32_t r = rd();
            for (int k = 0; k < 4; ++k) b[i + k] = static_cast<uint8_t>(r >> (8 * k));
        }
    } catch (...) {
        // No entropy source: the clock and the process id still make a per-install id.
        std::seed_seq seq{static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
                          static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()),
                          static_cast<uint32_t>(::getpid())};
        uint32_t words[4];
        seq.generate(words, words + 4);
        // Overwrites all 16 bytes, including any that were filled before the random source threw.
        for (int i = 0; i < 16; ++i) b[i] = static_cast<uint8_t>(words[i / 4] >> (8 * (i % 4)));
    }
    // Sets the high half of byte 6 to the version number 4, so 0xAB becomes 0x4B.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    // Sets the top two bits of byte 8 to binary 10, the standard UUID variant, so 0xFF becomes
    // 0xBF.
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the usual groups of 8, 4, 4, 4 and 12 digits, 36
        // characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += hex[b[i] >> 4];
        s += hex[b[i] & 15];
    }
    return s;
}

// Temporary file, fsync, rename: a crash never leaves half an id behind.
bool writeFilePrivate(const fs::path& path, const std::string& text) {
    std::error_code ec;
    // The error is not tested here: if the folder is missing, the open below fails and reports it.
    fs::create_directories(path.parent_path(), ec);
    // Kept in the target's own folder, because a rename replaces a file in one step only within a
    // file system.
    const fs::path tmp = path.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as a failure, so a cut-off text never replaces the old file.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    if (ok) fs::rename(tmp, path, ec);
    if (!ok || ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

void Device::configure(DeviceConfig config) {
    auto& s = state();
    s.config = std::move(config);
    // The cached id may come from the previous dataDir, so it has to be read again under the new
    // configuration.
    s.adId.reset();
    s.clipboard.clear();
}

const DeviceConfig& Device::config() {
    return state().config;
}

std::string Device::resolveTimeZoneId(const char* tz, const fs::path& etc) {
    if (tz && *tz) {
        std::string_view v(tz);
        // TZ may hold a path after the colon: ":/usr/share/zoneinfo/Europe/Paris" ends up as
        // "Europe/Paris".
        if (v.front() == ':') v.remove_prefix(1);
        std::string id = afterZoneinfo(trim(v));
        if (!id.empty()) return id;
    }
    if (auto line = readFirstLine(etc / "timezone"); line && !line->empty()) return *line;
    std::error_code ec;
    // Reads the link's own text without following it further. If localtime is a plain file this
    // sets ec, and the result is "UTC".
    const fs::path target = fs::read_symlink(etc / "localtime", ec);
    if (!ec) {
        const std::string t = target.generic_string();
        if (t.find("zoneinfo/") != std::string::npos) {
            std::string id = afterZoneinfo(t);
            if (!id.empty()) return id;
        }
    }
    return "UTC";
}

std::string Device::timeZoneId() {
    const auto& c = state().config;
    if (c.timeZoneId) return *c.timeZoneId;
    if (c.headless) return "UTC";
    return resolveTimeZoneId(std::getenv("TZ"), "/etc");
}

std::string Device::advertisingId() {
    auto& s = state();
    if (s.config.advertisingId) return *s.config.advertisingId;
    if (s.config.headless) return "";
    if (s.adId) return *s.adId;
    // Without a folder to keep it in, no id is made, because it would change with each run.
    if (s.config.dataDir.empty()) return "";
    const fs::path file = s.config.dataDir / "advertising_id";
    if (auto kept = readFirstLine(file); kept && looksLikeAdId(*kept)) {
        s.adId = *kept;
        return *s.adId;
    }
    std::string id = makeUuidV4();
    if (!writeFilePrivate(file, id + "\n"))
        engine::log::warn("device: cannot keep the advertising id in " + file.string());
    // Cached even when the write failed, so the id stays the same for this process although the
    // next run will make another.
    s.adId = id;
    return id;
}

std::string Device::appId() {
    return VOLTKIN_APP_ID;
}

std::string Device::appVersion() {
    return VOLTKIN_APP_VERSION;
}

std::string Device::osName() {
    const auto& c = state().config;
    if (c.osName) return *c.osName;
    if (c.headless) return "Linux";
    utsname u{};
    if (::uname(&u) != 0) return "";
    return std::string(u.sysname) + " " + u.release;
}

std::string Device::deviceModel() {
    const auto& c = state().config;
    if (c.deviceModel) return *c.deviceModel;
    if (c.headless) return "Headless";
    if (auto product = readFirstLine("/sys/devices/virtual/dmi/id/product_name");
        product && !product->empty())
        return *product;
    // Reached when the product name is missing, unreadable or blank; the answer is then the
    // hardware name, such as "x86_64".
    utsname u{};
    if (::uname(&u) != 0) return "";
    return u.machine;
}

std::string Device::countryFromLocale(std::string_view loc) {
    // language[_territory][.codeset][@modifier]
    const auto us = loc.find('_');
    if (us == std::string_view::npos) return "";
    std::string_view terr = loc.substr(us + 1);
    // Cuts at the codeset or the modifier, whichever comes first, so "de_DE@euro" gives "DE". With
    // neither present, the whole rest is kept.
    terr = terr.substr(0, terr.find_first_of(".@"));
    if (terr.size() != 2) return "";
    std::string out;
    for (char c : terr) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Device::localeCountry() {
    const auto& c = state().config;
    if (c.localeCountry) return *c.localeCountry;
    if (c.headless) return "";
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that is set and not empty decides, even when it names no country:
        // LC_ALL=C with LANG=en_US.UTF-8 gives "".
        if (v && *v) return countryFromLocale(v);
    }
    return "";
}

bool Device::clipboardSet(std::string_view text) {
    auto& s = state();
    // Recorded before any test, so the record also holds texts that never reached the system
    // clipboard.
    s.clipboard.emplace_back(text);
    if (s.config.headless) return true;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    // SDL needs a null-terminated string, which a string_view does not promise.
    const std::string copy(text);
    return SDL_SetClipboardText(copy.c_str()) == 0;
}

const std::vector<std::string>& Device::clipboardRecord() {
    return state().clipboard;
}

}  // namespace platform
