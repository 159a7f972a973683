#pragma once
// Opens links in the host's browser or mail program. Only http:, https: and mailto: are accepted
// (scheme case-insensitive); anything holding a control character is refused. Launching goes
// through SDL_OpenURL, which execs the desktop's opener directly, never a shell. Until the app
// enables launching (windowed mode) a request is only recorded.
#include <string_view>
#include <vector>

#include "platform/url/UrlOpenRecord.h"

namespace platform {

class Url {
public:
    // True when the URL was accepted (and, when launching, the opener started).
    static bool open(std::string_view url);
    static bool isAllowed(std::string_view url);

    static void setLaunching(bool on);
    static bool launching();
    // Every request, accepted or not, in order.
    static const std::vector<UrlOpenRecord>& record();
    static void clearRecord();
};

}  // namespace platform
