#pragma once
// Whether the device is in one of the 37 European time zones: that test governs the GDPR
// data-sharing popup and the settings gear. Also lists the GDPR partner links and opens the
// service's own contact and data-deletion mails (texts from the master table Word).
#include <span>
#include <string>
#include <vector>

#include "game/data/master/privacy/GdprPartnerLinkDTO.h"

class GDPRService {
public:
    // Fills the zone list and tests the device's zone once.
    GDPRService();

    void InitIsGDPRTimeZone();
    // Fixed when the service is built; the id must match exactly (case-sensitive).
    bool IsGDPRTimeZone() const { return _isGDPRTimeZone; }
    const std::vector<std::string>& GDPRTimeZoneNames() const { return _gdprTimeZoneNames; }

    std::span<const GdprPartnerLinkDTO> GetGDPRPartnerLinks() const;
    void OpenDeleteAllMyDataMailer();
    void OpenContactUsMailer();
    // Fills "{os_name}", "{app_version}", "{model}" and "{idfa}" in the body, percent-encodes
    // subject and body, and opens the mailto: link. Returns whether the link was accepted.
    bool OpenMailer(const std::string& mailAdress, const std::string& subject, const std::string& body);
    // The mailto: link OpenMailer opens.
    static std::string BuildMailUrl(const std::string& mailAdress, const std::string& subject,
                                    std::string body);
    std::string GetIDFA() const;

private:
    std::vector<std::string> _gdprTimeZoneNames;
    bool _isGDPRTimeZone = false;
};
