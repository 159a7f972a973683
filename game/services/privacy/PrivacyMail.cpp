/*
 * Plain string work without any state, used by both privacy services.
 */
#include "game/services/privacy/PrivacyMail.h"

#include "platform/url/UrlEncode.h"

std::string PrivacyMail::ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position, so the loop would never end.
    if (from.empty()) return text;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Steps over the inserted text: "a" replaced by "aa" ends at "aa" instead of growing for
        // ever.
        pos += to.size();
    }
    return text;
}

std::string PrivacyMail::MailtoUrl(const std::string& address, const std::string& subject,
                                   const std::string& body) {
    return "mailto:" + address + "?subject=" + platform::url::encodeComponent(subject) +
           "&body=" + platform::url::encodeComponent(body);
}
