#pragma once
#include <string>
#include <string_view>

namespace platform::url {

// Percent-encodes every byte except A-Z a-z 0-9 - . _ ~ (a space becomes %20), for query values
// and mailto subjects and bodies.
std::string encodeComponent(std::string_view s);

}  // namespace platform::url
