/*
 * Escapes text for use inside a URL, one byte at a time.
 */
#include "platform/url/UrlEncode.h"

namespace platform::url {

std::string encodeComponent(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    // Bytes are read as unsigned so that those above 0x7F give valid indexes into hex: 0xC3 has
    // the halves 12 and 3 and becomes "%C3".
    for (unsigned char c : s) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace platform::url
