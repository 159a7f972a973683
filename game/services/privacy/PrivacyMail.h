#pragma once
// The pieces of the contact and data-deletion mails: placeholder filling and the mailto: link.
#include <string>
#include <string_view>

class PrivacyMail {
public:
    // Every occurrence of `from` in `text` replaced by `to`, left to right; the replacement is not
    // searched again.
    static std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
    // "mailto:" + address + "?subject=" + encoded subject + "&body=" + encoded body; subject and
    // body are percent-encoded, the address is taken as it stands.
    static std::string MailtoUrl(const std::string& address, const std::string& subject,
                                 const std::string& body);
};
