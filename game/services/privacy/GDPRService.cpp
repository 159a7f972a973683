/*
 * Compares the device's time zone id with a fixed list at construction and keeps the answer as a
 * flag. The mail methods take address, subject and body from the master table Word, fill the
 * device placeholders in the body and hand the finished link to the platform. Those texts come
 * through the Word service, so a mail opened before that service exists has empty fields.
 */
#include "game/services/privacy/GDPRService.h"

#include "engine/core/Log.h"
#include "game/base/bridge/CommonNativePlugin.h"
#include "game/data/model/DBModel.h"
#include "game/services/lookup/WordService.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/PrivacyMail.h"
#include "platform/device/Device.h"
#include "platform/url/Url.h"

GDPRService::GDPRService()
    : _gdprTimeZoneNames{
          "Atlantic/Canary",   "Atlantic/Azores",    "Europe/Zurich",    "Europe/Paris",
          "Europe/Vaduz",      "Atlantic/Reykjavik", "Europe/Tallinn",   "Africa/Ceuta",
          "Europe/Berlin",     "Europe/Vienna",      "Europe/Madrid",    "Europe/Rome",
          "Europe/Ljubljana",  "Asia/Famagusta",     "Europe/Bucharest", "Europe/Athens",
          "Europe/Lisbon",     "Europe/London",      "Europe/Brussels",  "Europe/Stockholm",
          "Europe/Bratislava", "Asia/Nicosia",       "Europe/Budapest",  "Europe/Vilnius",
          "Europe/Helsinki",   "Europe/Luxembourg",  "Europe/Zagreb",    "Europe/Copenhagen",
          "Europe/Amsterdam",  "Europe/Prague",      "Europe/Malta",     "Europe/Sofia",
          "Atlantic/Madeira",  "Europe/Oslo",        "Europe/Dublin",    "Europe/Warsaw",
          "Europe/Riga",
      } {
    // Runs in the constructor body because the list it searches must already be filled.
    InitIsGDPRTimeZone();
}

void GDPRService::InitIsGDPRTimeZone() {
    const std::string id = CommonNativePlugin::GetTimeZoneNeme();
    engine::log::info("timeZoneName[" + id + "]");
    // Cleared first so that a repeated call drops an earlier match; an id outside the list leaves
    // it false.
    _isGDPRTimeZone = false;
    for (const std::string& name : _gdprTimeZoneNames) {
        if (name == id) {
            _isGDPRTimeZone = true;
            break;
        }
    }
}

// The span does not own the rows, so it is valid only while the model keeps them in place.
std::span<const GdprPartnerLinkDTO> GDPRService::GetGDPRPartnerLinks() const {
    return Singleton<DBModel>::I().Game.GdprPartnerLink.Values();
}

namespace {
// Gives an empty text while there is no Word service, since calling through an empty ServicePtr
// would stop the program.
std::string Word(std::string_view key) {
    auto word = Service::Word();
    return word ? word->GetWord(key) : std::string();
}
}  // namespace

void GDPRService::OpenDeleteAllMyDataMailer() {
    OpenMailer(Word("delete_all_my_data_mail_adress"), Word("delete_all_my_data_mail_subject"),
               Word("delete_all_my_data_mail_body"));
}

void GDPRService::OpenContactUsMailer() {
    OpenMailer(Word("cs_mail_adress"), Word("cs_mail_subject"), Word("cs_mail_body"));
}

std::string GDPRService::BuildMailUrl(const std::string& mailAdress, const std::string& subject,
                                      std::string body) {
    using platform::Device;
    // Filled before the link is built, because percent-encoding would turn the braces into %7B and
    // %7D and the names would no longer be found. The subject is passed on unfilled.
    body = PrivacyMail::ReplaceAll(std::move(body), "{os_name}", Device::osName());
    body = PrivacyMail::ReplaceAll(std::move(body), "{app_version}", Device::appVersion());
    body = PrivacyMail::ReplaceAll(std::move(body), "{model}", Device::deviceModel());
    body = PrivacyMail::ReplaceAll(std::move(body), "{idfa}", CommonNativePlugin::GetAndroidADID());
    return PrivacyMail::MailtoUrl(mailAdress, subject, body);
}

bool GDPRService::OpenMailer(const std::string& mailAdress, const std::string& subject,
                             const std::string& body) {
    return platform::Url::open(BuildMailUrl(mailAdress, subject, body));
}

std::string GDPRService::GetIDFA() const {
    return CommonNativePlugin::GetAndroidADID();
}
