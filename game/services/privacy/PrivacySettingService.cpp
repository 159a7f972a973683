/*
 * Works out which privacy popups a player gets, keeps the player's age, do-not-sell and
 * popup-version answers in one cached row, and passes the resulting sharing choice on to the SDK
 * services. Init turns region matches and enable parameters into the popup flags, which stay false
 * until it has run. The setters change the row and save it before the SDKs are told, so
 * ApplyShareMyData works from the new answer. The mail methods take their texts from the privacy
 * parameters, fill them in and hand a mailto: link to the platform.
 */
#include "game/services/privacy/PrivacySettingService.h"

#include "game/base/bridge/CommonNativePlugin.h"
#include "game/data/model/DBModel.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/FirebaseService.h"
#include "game/services/analytics/TenjinService.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/PrivacyMail.h"
#include "game/services/privacy/PrivacySettingParamService.h"
#include "game/services/privacy/RegionService.h"
#include "game/services/progress/PlayerService.h"
#include "platform/device/Device.h"
#include "platform/url/Url.h"

namespace {

const PrivacySettingParamService& Params() {
    return Singleton<PrivacySettingParamService>::I();
}

// Both conditions must hold: a country that matches "gdpr" still counts as outside the group while
// gdpr_enable is missing or 0.
bool InGroup(std::string_view keyword, std::string_view enableKey, const std::string& country,
             const std::string& region) {
    // The parameter is read only for a matching group.
    return Singleton<RegionService>::I().IsMatchRegion(keyword, country, region) &&
           Params().GetBool(enableKey);
}

// The test comes first because operator-> on an empty ServicePtr aborts the program; with no
// player service the id is "".
std::string UserId() {
    auto player = Service::Player();
    return player ? player->UserId() : std::string();
}

}  // namespace

// Can be null. Callers test it first: reads then give false or 0, and writes are dropped without a
// save.
PlayerPrivacySettingDTO* PrivacySettingService::Row() {
    return Singleton<DBModel>::I().Player.PlayerPrivacySetting.Value();
}

void PrivacySettingService::Save() {
    Singleton<DBModel>::I().Player.PlayerPrivacySetting.SaveAll();
}

void PrivacySettingService::Init(const std::string& countryCode, const std::string& regionCode) {
    const bool gdpr = InGroup(_gdprKeyword, "gdpr_enable", countryCode, regionCode);
    const bool ccpa = InGroup(_ccpaKeyword, "ccpa_enable", countryCode, regionCode);
    const bool coppa = InGroup(_coppaKeyword, "coppa_enable", countryCode, regionCode);
    // A player matched only by "ccpa", with ccpa_enable 1 and do_not_sell_popup_is_show 1, has
    // gdpr false and ccpa true, so isShowDoNotSell_ becomes true. The two age popups depend on
    // "coppa" alone.
    isShowAccountDelete_ = IsShowPopup("account_delete", gdpr || ccpa);
    isShowDoNotSell_ = IsShowPopup("do_not_sell", gdpr || ccpa);
    isShowAgeVerifyOptin_ = IsShowPopup("age_verify_optin", coppa);
    isShowAgeVerifyOptout_ = IsShowPopup("age_verify_optout", coppa);
}

bool PrivacySettingService::IsShowPopup(std::string_view name, bool isRegion) const {
    const std::string base(name);
    if (Params().GetBool(base + "_popup_is_show_force")) return true;
    if (!isRegion) return false;
    return Params().GetBool(base + "_popup_is_show");
}

bool PrivacySettingService::IsDoNotSell() const {
    const PlayerPrivacySettingDTO* row = Row();
    return row && row->IsDoNotSell;
}

int PrivacySettingService::CurrentAge() const {
    const PlayerPrivacySettingDTO* row = Row();
    return row ? row->Age : 0;
}

int PrivacySettingService::ShownPrivacyPopupVersion() const {
    const PlayerPrivacySettingDTO* row = Row();
    return row ? row->ShownPrivacyPopupVersion : 0;
}

bool PrivacySettingService::IsValidateAge(int age) const {
    return age >= Params().GetInt("age_verify_min");
}

// An age under the minimum is stored too: with age_verify_min 13, SetAge(10) saves 10 and returns
// false, after which IsSetAge is true and IsVaildAge is false. Without a row nothing is kept, but
// the validity is still returned.
bool PrivacySettingService::SetAge(int age) {
    if (age <= 0) return false;
    if (PlayerPrivacySettingDTO* row = Row()) {
        row->Age = age;
        Save();
    }
    return IsValidateAge(age);
}

void PrivacySettingService::SetShownPrivacyPopupVersion(int version) {
    if (PlayerPrivacySettingDTO* row = Row()) {
        row->ShownPrivacyPopupVersion = version;
        Save();
    }
}

void PrivacySettingService::SetIsDoNotSellOrShare(bool notSell) {
    if (PlayerPrivacySettingDTO* row = Row()) {
        row->IsDoNotSell = notSell;
        Save();
    }
    // Must follow the write, because IsShareMyData reads the choice back from the row. With the
    // parameter off the choice is stored all the same and counts the next time the SDKs are told.
    if (Params().GetBool("do_not_sell_enable")) ApplyShareMyData();
}

bool PrivacySettingService::IsPlayDisableByShareMyData() const {
    return IsDoNotSell() && Params().GetBool("do_not_sell_cannot_play");
}

bool PrivacySettingService::IsShareMyData() const {
    auto player = Service::Player();
    // With no player service the switch counts as on, so the do-not-sell choice alone decides.
    const bool sharing = !player || player->IsShareMyData();
    return sharing && !IsDoNotSell();
}

void PrivacySettingService::ApplyShareMyData() const {
    const bool share = IsShareMyData();
    if (auto ad = Service::Ad()) ad->SetShareMyData(share);
    if (auto firebase = Service::Firebase()) firebase->SetShareMyData(share);
    if (auto tenjin = Service::Tenjin()) tenjin->SetShareMyData(share);
    if (auto analytics = Service::Analytics()) analytics->SetShareMyData(share);
}

void PrivacySettingService::ApplyLaunchShareMyData(bool hasAnswered) const {
    // Not answered and sharing: nothing is sent. Not answered but do-not-sell set: false is sent.
    // Answered: the value is sent either way.
    if (!hasAnswered && IsShareMyData()) return;
    ApplyShareMyData();
}

std::string PrivacySettingService::GetAccountDataDeletionRequestID() const {
    return UserId();
}

void PrivacySettingService::OpenContactUsMailer() {
    OpenMailer(Params().GetString("cs_mail_address"), Params().GetString("cs_mail_subject"),
               Params().GetString("cs_mail_body"));
}

void PrivacySettingService::OpenDeleteAllMyDataMailer() {
    OpenMailer(Params().GetString("delete_all_my_data_mail_address"),
               Params().GetString("delete_all_my_data_mail_subject"),
               Params().GetString("delete_all_my_data_mail_body"));
}

std::string PrivacySettingService::BuildMailUrl(const std::string& mailAddress, std::string subject,
                                                std::string body, const std::string& userId) {
    using platform::Device;
    // Placeholders are filled before MailtoUrl encodes the texts; after encoding, the braces would
    // no longer match. Subject and body know different placeholders, so "{user_id}" in a subject
    // stays as written.
    subject = PrivacyMail::ReplaceAll(std::move(subject), "{bundle_id}", Device::appId());
    body = PrivacyMail::ReplaceAll(std::move(body), "{os_name}", Device::osName());
    body = PrivacyMail::ReplaceAll(std::move(body), "{app_version}", Device::appVersion());
    body = PrivacyMail::ReplaceAll(std::move(body), "{model}", Device::deviceModel());
    body = PrivacyMail::ReplaceAll(std::move(body), "{idfa}", CommonNativePlugin::GetAndroidADID());
    body = PrivacyMail::ReplaceAll(std::move(body), "{user_id}", userId);
    return PrivacyMail::MailtoUrl(mailAddress, subject, body);
}

bool PrivacySettingService::OpenMailer(const std::string& mailAddress, const std::string& subject,
                                       const std::string& body) {
    return platform::Url::open(BuildMailUrl(mailAddress, subject, body, UserId()));
}

std::string PrivacySettingService::GetIDFA() const {
    return CommonNativePlugin::GetAndroidADID();
}
