/*
 * Checks a link against a short list of schemes, records the request and, if launching is on,
 * passes the link to SDL. The switch and the record are one process-wide state behind static
 * methods, and nothing here locks it.
 */
#include "platform/url/Url.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace platform {
namespace {

struct State {
    bool launching = false;
    std::vector<UrlOpenRecord> record;
};

State& state() {
    static State s;
    return s;
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// want must be given in lower case, since only scheme is folded; the folding covers ASCII letters
// alone.
bool schemeIs(std::string_view scheme, std::string_view want) {
    if (scheme.size() != want.size()) return false;
    for (size_t i = 0; i < want.size(); ++i)
        if (lower(scheme[i]) != want[i]) return false;
    return true;
}

}  // namespace

bool Url::isAllowed(std::string_view url) {
    if (url.empty()) return false;
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, colon), rest = url.substr(colon + 1);
    if (schemeIs(scheme, "mailto")) return !rest.empty();
    if (schemeIs(scheme, "http") || schemeIs(scheme, "https")) {
        // A web link needs an authority; "https:" alone or "http:/x" names nothing to open.
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    }
    return false;
}

bool Url::open(std::string_view url) {
    auto& s = state();
    const bool ok = isAllowed(url);
    // Recorded before launching, so accepted tells only what isAllowed decided, even if SDL then
    // fails.
    s.record.push_back(UrlOpenRecord{engine::Time::frame(), std::string(url), ok});
    if (!ok) {
        engine::log::warn("url: refused to open a link with a disallowed scheme or character");
        return false;
    }
    if (!s.launching) return true;
    // A string_view need not end in a zero byte, which SDL_OpenURL needs.
    const std::string copy(url);
    if (SDL_OpenURL(copy.c_str()) != 0) {
        engine::log::warn(std::string("url: could not open link: ") + SDL_GetError());
        return false;
    }
    return true;
}

void Url::setLaunching(bool on) {
    state().launching = on;
}
bool Url::launching() {
    return state().launching;
}
const std::vector<UrlOpenRecord>& Url::record() {
    return state().record;
}
void Url::clearRecord() {
    state().record.clear();
}

}  // namespace platform
