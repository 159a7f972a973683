#pragma once
// Which privacy popups apply (from the region groups "gdpr", "ccpa", "coppa" and the privacy
// parameters), the player's privacy answers (table player_privacy_setting: age, do-not-sell,
// privacy-policy version shown; saved at once after each write), and the contact and
// data-deletion mails.
//
// Sharing with the ad, analytics and attribution SDKs: the player shares data unless the GDPR
// data-sharing switch (PlayerService::IsShareMyData) is off or the do-not-sell choice is set.
// ApplyShareMyData tells the SDKs on every change of either choice (the player's own answer; the
// do-not-sell choice only with "do_not_sell_enable"). The start-up passes the stored choices on
// once per launch, once the SDKs have started (ApplyLaunchShareMyData); before that no SDK hears
// anything from the stored choices.
#include <string>
#include <string_view>

#include "game/base/Singleton.h"

struct PlayerPrivacySettingDTO;

class PrivacySettingService : public Singleton<PrivacySettingService> {
public:
    static constexpr std::string_view _gdprKeyword = "gdpr";
    static constexpr std::string_view _ccpaKeyword = "ccpa";
    static constexpr std::string_view _coppaKeyword = "coppa";

    // Sets the four visibility flags for the detected codes.
    void Init(const std::string& countryCode, const std::string& regionCode);

    bool IsShowAccountDelete() const { return isShowAccountDelete_; }
    bool IsShowDoNotSell() const { return isShowDoNotSell_; }
    bool IsShowAgeVerifyOptin() const { return isShowAgeVerifyOptin_; }
    bool IsShowAgeVerifyOptout() const { return isShowAgeVerifyOptout_; }

    // Shown everywhere under name + "_popup_is_show_force"; otherwise only inside its region
    // groups, under name + "_popup_is_show".
    bool IsShowPopup(std::string_view name, bool isRegion) const;

    bool IsDoNotSell() const;
    int CurrentAge() const;
    int ShownPrivacyPopupVersion() const;
    bool IsSetAge() const { return CurrentAge() > 0; }
    bool IsVaildAge() const { return IsValidateAge(CurrentAge()); }
    // age >= "age_verify_min" (every age passes when it is missing).
    bool IsValidateAge(int age) const;
    // 0 or less: false and nothing stored; otherwise stored, saved, and whether it is valid.
    bool SetAge(int age);
    void SetShownPrivacyPopupVersion(int version);
    // Stores and saves the choice; with "do_not_sell_enable", the SDKs are told.
    void SetIsDoNotSellOrShare(bool notSell);
    bool IsPlayDisableByShareMyData() const;

    // Whether the player shares data, from both choices (see above).
    bool IsShareMyData() const;
    // Tells the ad, platform, attribution and analytics SDKs, in that order, whether the player
    // shares data. Services not built yet are skipped.
    void ApplyShareMyData() const;
    // The launch's one pass of the stored choices. While the player has not answered (the stored
    // switch is on by default) sharing is never told; a withheld share still is.
    void ApplyLaunchShareMyData(bool hasAnswered) const;

    std::string GetAccountDataDeletionRequestID() const;
    void OpenContactUsMailer();
    void OpenDeleteAllMyDataMailer();
    // Fills "{bundle_id}" in the subject and "{os_name}", "{app_version}", "{model}", "{idfa}",
    // "{user_id}" in the body, percent-encodes both and opens the mailto: link. Returns whether
    // the link was accepted.
    bool OpenMailer(const std::string& mailAddress, const std::string& subject, const std::string& body);
    static std::string BuildMailUrl(const std::string& mailAddress, std::string subject, std::string body,
                                    const std::string& userId);
    std::string GetIDFA() const;

private:
    static PlayerPrivacySettingDTO* Row();
    static void Save();

    bool isShowAccountDelete_ = false;
    bool isShowDoNotSell_ = false;
    bool isShowAgeVerifyOptin_ = false;
    bool isShowAgeVerifyOptout_ = false;
};
