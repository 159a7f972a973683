#pragma once
// Fixed texts. The attribution key and the policy-page addresses are deployment settings: they
// are empty until start-up hands them over with Configure, and no source file carries them.
#include <string>
#include <string_view>

class GlobalWord {
public:
    struct Deployment {
        std::string TenjinApiKey;
        std::string TermsUrl;          // the "terms.html" page on the policy host
        std::string PrivacyPolicyUrl;  // the "privacy.html" page on the policy host
    };
    static void Configure(Deployment values);

    static const std::string& TENJIN_API_KEY();
    static constexpr std::string_view MasterNone = "none";
    static constexpr std::string_view FailDownloadMasterdataTitle = "Error";
    static constexpr std::string_view FailDownloadMasterdataWord = "Network is unstable...";
    static constexpr std::string_view NetworkErrorTitle = "通信エラー";
    static constexpr std::string_view NetworkErrorDesc =
        "通信に失敗しました。\n電波の良い場所で\n再度お試しください。";
    static constexpr std::string_view OutGameEnvironmentKey = "outgame";
    static constexpr std::string_view ForceUpdateTitle = "Notice";
    static constexpr std::string_view ForceUpdateDesc = "Please update to the latest version from the store";
    static constexpr std::string_view ForceUpdateOkText = "OK";
    static constexpr std::string_view PopupGameVersionUpdateTitle = "新しいデータがあります";
    static constexpr std::string_view PopupGameVersionUpdateDesc =
        "新しいデータがあります。\nタイトル画面に戻ります。";
    static constexpr std::string_view PopupGameVersionUpdateYes = "OK";
    static constexpr std::string_view LevelTitle = "Level.";
    static const std::string& TermsURL();
    static const std::string& PrivacyPolicyURL();
    static constexpr std::string_view ConfirmationOfTermsPopupDescription =
        "You can start playing if you agree to the following items.";
};
