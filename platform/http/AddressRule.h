#pragma once
// The one rule for every address the game fetches from, whether configured or reached through a
// redirect: https to any host, plain http only to this machine by name (127.0.0.1, localhost,
// [::1]), so master data and region answers cannot be altered on the way.
#include <string_view>

namespace platform::http {

// `host` as the address writes it, an IPv6 literal with its brackets ("[::1]").
bool plainHttpAllowed(std::string_view host);
// True for "https" with a host, and for "http" with a host that plainHttpAllowed accepts.
bool addressAllowed(std::string_view scheme, std::string_view host);

}  // namespace platform::http
