#include "platform/http/AddressRule.h"

namespace platform::http {

bool plainHttpAllowed(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

bool addressAllowed(std::string_view scheme, std::string_view host) {
    if (host.empty()) return false;
    return scheme == "https" || (scheme == "http" && plainHttpAllowed(host));
}

}  // namespace platform::http
