// The settings and privacy screens headless: the popups from their real templates on the popup
// manager's canvas, driven by clicks, toggles and typed text as a player would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/ui/events/UiTestApi.h"
#include "game/content/RegisterAll.h"
#include "game/content/manager/ManagerTemplates.h"
#include "game/data/model/DBModel.h"
#include "game/framework/PopupHarness.h"
#include "game/framework/audio/QFAudioManager.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/screens/privacy/AgeVerificationPopup.h"
#include "game/screens/privacy/DoNotSellPopup.h"
#include "game/screens/privacy/PrivacyPolicyConsentPopup.h"
#include "game/screens/privacy/PrivacySettingManager.h"
#include "game/screens/privacy/PrivacySettingPopup.h"
#include "game/screens/settings/ConfigPopup.h"
#include "game/screens/settings/GDPRConfigPopup.h"
#include "game/screens/settings/PartnerLinkCell.h"
#include "game/screens/settings/SettingPanel.h"
#include "game/screens/settings/SettingsScreens.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/GDPRService.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "platform/device/Device.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/ads/Ads.h"
#include "platform/url/Url.h"

namespace {

namespace sdk = platform::sdk;
using engine::Ref;

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        h_.Start();
        game::content::RegisterAll();
        SettingsScreens::Register();
        auto& db = Singleton<DBModel>::I();
        db.Game.PrivacySettingParam.Cache.clear();
        db.Game.GdprPartnerLink.Cache.clear();
        db.Player.PlayerPrivacySetting.Cache.assign(1, {});
        db.Player.PlayerPrivacySetting.Cache.front().Id = 1;
        Param("age_verify_min", "13");
        Param("do_not_sell_enable", "1");
        h_.Player(true, true);
        gm_ = h_.GameManager();
        gm_->AnalyticsService = std::make_shared<AnalyticsService>();
        gm_->AdService = std::make_shared<AdService>();
        manager_ = engine::instantiateAs<QFPopupManager>(
            engine::Resources::load<engine::Prefab>(game::content::ManagerTemplates::PopupManagerPath));
        ASSERT_TRUE(manager_);
        privacy_ = manager_->PrivacySetting();
        ASSERT_TRUE(privacy_);
        opened_.clear();
        QFPopupManager::OnPopupOpened = [this](std::string_view name) { opened_.emplace_back(name); };
        h_.app().step();
    }
    void TearDown() override {
        QFPopupManager::OnPopupOpened = nullptr;
        auto& db = Singleton<DBModel>::I();
        db.Game.PrivacySettingParam.Cache.clear();
        db.Game.GdprPartnerLink.Cache.clear();
        db.Player.PlayerPrivacySetting.Cache.clear();
        Singleton<PrivacySettingService>::I() = PrivacySettingService();
        h_.Stop();
    }

    static void Param(const std::string& key, const std::string& value) {
        auto& cache = Singleton<DBModel>::I().Game.PrivacySettingParam.Cache;
        PrivacySettingParamDTO row;
        row.Id = static_cast<int>(cache.size()) + 1;
        row.Keyword = key;
        row.Param01 = value;
        cache.push_back(row);
    }
    static PlayerPrivacySettingDTO& Answers() {
        return Singleton<DBModel>::I().Player.PlayerPrivacySetting.Cache.front();
    }
    void Frames(int n) { h_.app().runFrames(n); }
    bool BlockShown() const { return privacy_->_inputBlockPanel->activeSelf(); }
    // Clicks and lets the popup finish hiding.
    void ClickAndSettle(const Ref<engine::Button>& button) {
        engine::ui::click(button);
        Frames(60);
    }
    size_t DesignEvents(const std::string& name) const {
        size_t n = 0;
        for (const auto& call : sdk::recorder().named("gameAnalytics.newDesignEvent"))
            if (call.args.dump().find(name) != std::string::npos) ++n;
        return n;
    }

    FrameworkHarness h_;
    Ref<QFGameManager> gm_;
    Ref<QFPopupManager> manager_;
    Ref<PrivacySettingManager> privacy_;
    std::vector<std::string> opened_;
};

TEST_F(ScreensTest, PrivacyStackKeepsInputBlockedUntilTheLastPopupHasClosed) {
    Param("do_not_sell_popup_is_show_force", "1");
    Singleton<PrivacySettingService>::I().Init("JP", "13");
    auto settings = privacy_->Create<PrivacySettingPopup>("");
    ASSERT_TRUE(settings);
    settings->Init();
    settings->Show();
    Frames(2);
    EXPECT_TRUE(BlockShown());
    EXPECT_EQ(DesignEvents("Privacy:OpenPrivacyPopup"), 1u);
    ASSERT_TRUE(settings->_doNotSellBtn->gameObject().activeSelf());
    EXPECT_FALSE(settings->_accountDeleteBtn->gameObject().activeSelf()) << "no region rule shows it";

    engine::ui::click(settings->_doNotSellBtn);
    Frames(2);
    ASSERT_EQ(privacy_->Count(), 2);
    EXPECT_EQ(opened_, (std::vector<std::string>{"PrivacySettingPopup", "DoNotSellPopup"}));
    auto child =
        privacy_->transform().find("Root/DoNotSellPopup(Clone)")->gameObject().getComponent<DoNotSellPopup>();
    ASSERT_TRUE(child);
    ClickAndSettle(child->_closeBtn);
    // The child is gone; the settings popup below it is still modal.
    EXPECT_EQ(privacy_->Count(), 1);
    EXPECT_TRUE(settings);
    EXPECT_TRUE(BlockShown());
    ClickAndSettle(settings->_closeBtn);
    EXPECT_EQ(privacy_->Count(), 0);
    EXPECT_FALSE(BlockShown());
}

TEST_F(ScreensTest, AMissingPrivacyTemplateOpensNothingAndLeavesInputFree) {
    EXPECT_FALSE(privacy_->Create<AgeVerificationPopup>("NoSuchPopup"));
    EXPECT_FALSE(BlockShown());
    EXPECT_TRUE(opened_.empty());
    // With another popup open the panel stays for it.
    auto age = privacy_->Create<AgeVerificationPopup>("");
    ASSERT_TRUE(age);
    EXPECT_FALSE(privacy_->Create<AgeVerificationPopup>("NoSuchPopup"));
    EXPECT_TRUE(BlockShown());
}

TEST_F(ScreensTest, ConsentTextsTakeTheMostSpecificRowForTheRegion) {
    Param("privacy_policy_popup_desc", "base");
    Param("privacy_policy_popup_desc_US", "us");
    Param("privacy_policy_popup_desc_US_CA", "california");
    Param("privacy_policy_popup_desc_update", "update");
    Param("privacy_policy_popup_desc_update_DE", "update DE");
    const struct {
        bool first;
        const char* country;
        const char* region;
        const char* text;
    } cases[] = {
        {true, "US", "CA", "california"}, {true, "US", "NY", "us"},         {true, "JP", "13", "base"},
        {true, "DE", "BY", "base"},       {false, "DE", "BY", "update DE"}, {false, "DE", "", "update DE"},
        {false, "US", "CA", "update"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.country) + "_" + c.region + (c.first ? " first" : " update"));
        EXPECT_EQ(PrivacyPolicyConsentPopup::GetTextString(c.first, "privacy_policy_popup_desc", c.country,
                                                           c.region),
                  c.text);
    }
    EXPECT_EQ(PrivacyPolicyConsentPopup::GetTextString(true, "privacy_policy_popup_title", "US", "CA"), "");
}

TEST_F(ScreensTest, TheAgeFieldAcceptsOnlyAValidWholeNumber) {
    const struct {
        const char* typed;
        bool warning;
        bool canClose;
        int stored;  // the age kept afterwards (starting from none)
    } cases[] = {
        {"", true, false, 0},
        {"12", true, false, 12},
        {"13", false, true, 13},
        {"99999999999", true, false, 0},
        {"2147483647", false, true, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        Answers().Age = 0;
        auto popup = privacy_->Create<AgeVerificationPopup>("");
        ASSERT_TRUE(popup);
        popup->Init();
        EXPECT_EQ(popup->_inputField->text(), "");
        EXPECT_FALSE(popup->_warning->gameObject().activeSelf()) << "no warning before an answer";
        EXPECT_FALSE(popup->_closeBtn->interactable);
        engine::ui::endEdit(popup->_inputField, c.typed);
        Frames(1);
        EXPECT_EQ(popup->_warning->gameObject().activeSelf(), c.warning);
        EXPECT_EQ(popup->_closeBtn->interactable, c.canClose);
        EXPECT_EQ(Answers().Age, c.stored);
        engine::destroy(popup->gameObject().ref());
        Frames(1);
    }
    // Text the field lets through unfiltered is refused, never thrown over.
    for (const char* text : {"abc", "1.5", " 20", "2147483648", "7x"})
        EXPECT_EQ(AgeVerificationPopup::ParseAge(text), std::nullopt) << text;
    EXPECT_EQ(AgeVerificationPopup::ParseAge("42"), 42);
    EXPECT_EQ(AgeVerificationPopup::ParseAge(""), 0);

    // A stored age below the minimum is shown with its warning.
    Answers().Age = 10;
    auto popup = privacy_->Create<AgeVerificationPopup>("");
    popup->Init();
    EXPECT_EQ(popup->_inputField->text(), "10");
    EXPECT_TRUE(popup->_warning->gameObject().activeSelf());
    EXPECT_FALSE(popup->_closeBtn->interactable);
}

TEST_F(ScreensTest, DoNotSellToggleStoresTheChoiceAndReportsOnlyAllowing) {
    Param("do_not_sell_cannot_play", "1");
    auto popup = privacy_->Create<DoNotSellPopup>("");
    ASSERT_TRUE(popup);
    sdk::recorder().clear();
    popup->Init();
    EXPECT_TRUE(popup->_toggle->isOn()) << "nothing withheld yet";
    EXPECT_TRUE(popup->_closeBtn->interactable);
    EXPECT_TRUE(sdk::recorder().named("ads.setDoNotSell").empty()) << "opening changes nothing";

    engine::ui::setToggle(popup->_toggle, false);
    Frames(1);
    EXPECT_TRUE(Answers().IsDoNotSell);
    EXPECT_FALSE(popup->_closeBtn->interactable) << "do-not-sell blocks play";
    EXPECT_EQ(DesignEvents("Privacy:DoNotSellOrShare"), 0u);
    for (int i = 1; i <= 2; ++i) {
        engine::ui::setToggle(popup->_toggle, true);
        Frames(1);
        EXPECT_EQ(DesignEvents("Privacy:DoNotSellOrShare"), static_cast<size_t>(i));
        EXPECT_FALSE(Answers().IsDoNotSell);
        EXPECT_TRUE(popup->_closeBtn->interactable);
        engine::ui::setToggle(popup->_toggle, false);
        Frames(1);
    }
}

TEST_F(ScreensTest, DataSharingOffhidesYesUntilSwitchedOnAndTheSwitchReachesTheSdks) {
    gm_->GDPRService = std::make_shared<GDPRService>();
    for (const char* title : {"Partner A", "Partner B"}) {
        GdprPartnerLinkDTO row;
        row.Id = static_cast<int>(Singleton<DBModel>::I().Game.GdprPartnerLink.Cache.size()) + 1;
        row.Title = title;
        row.Url = std::string("https://partners.example/") + title[8];
        Singleton<DBModel>::I().Game.GdprPartnerLink.Cache.push_back(row);
    }
    h_.Player(true, true).IsShareMyData = false;
    sdk::recorder().clear();
    auto popup = manager_->Create<GDPRConfigPopup>(Popup::GDPRConfigPopup, false);
    ASSERT_TRUE(popup);
    Frames(1);
    EXPECT_FALSE(popup->_yesBtn->gameObject().activeSelf());
    EXPECT_TRUE(popup->_disableImageObject->activeSelf());
    EXPECT_TRUE(popup->_deleteAllMyDataBtn->interactable);
    EXPECT_TRUE(sdk::recorder().named("ads.setHasUserConsent").empty()) << "opening tells no SDK";

    auto cells = popup->_scrollViewContent->gameObject().getComponentsInChildren<PartnerLinkCell>();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->_btnText->text(), "Partner A");
    platform::Url::clearRecord();
    engine::ui::click(cells[1]->_linkBtn);
    Frames(1);
    engine::ui::click(cells[1]->_linkBtn);  // within 0.5 s: dropped
    Frames(1);
    ASSERT_EQ(platform::Url::record().size(), 1u);
    EXPECT_EQ(platform::Url::record()[0].url, "https://partners.example/B");

    engine::ui::setToggle(popup->_shareMyDataToggle, true);
    Frames(1);
    EXPECT_TRUE(Service::Player()->IsShareMyData()) << "stored at once";
    EXPECT_TRUE(popup->_yesBtn->gameObject().activeSelf());
    EXPECT_FALSE(popup->_disableImageObject->activeSelf());
    EXPECT_FALSE(popup->_deleteAllMyDataBtn->interactable);
    EXPECT_EQ(sdk::ads().hasUserConsent(), std::optional<bool>(true)) << "the switch reaches the SDKs";
    EXPECT_EQ(sdk::recorder().named("ads.setHasUserConsent").size(), 1u);
}

TEST_F(ScreensTest, SoundSwitchFlipsOncePerAcceptedTapAndSilencesEffects) {
    auto popup = manager_->Create<ConfigPopup>(Popup::ConfigPopup, false);
    ASSERT_TRUE(popup);
    Frames(1);
    EXPECT_EQ(popup->_soundBtnImg->color, ConfigPopup::OnColor);
    engine::ui::click(popup->_soundBtn);
    Frames(1);
    engine::ui::click(popup->_soundBtn);  // within 0.2 s: dropped
    Frames(1);
    EXPECT_FALSE(Service::Player()->Sound());
    EXPECT_EQ(popup->_soundBtnImg->color, popup->_grayColor);
    EXPECT_EQ(popup->_soundStateText->text(), "OFF");
    Frames(12);
    engine::ui::click(popup->_soundBtn);
    Frames(1);
    EXPECT_TRUE(Service::Player()->Sound()) << "a tap after the window counts";
    Frames(12);
    engine::ui::click(popup->_soundBtn);
    Frames(1);
    ASSERT_FALSE(Service::Player()->Sound());

    // Effects stay silent while it is off.
    engine::Resources::add<engine::AudioClip>("BuildIn/SE/hit", [] {
        return engine::AudioClip::fromSamples("hit", std::vector<float>(4410, 0.25f));
    });
    auto audio = engine::GameObject::create("Audio")->addComponent<QFAudioManager>();
    audio->seSource =
        engine::GameObject::create("SE", audio->gameObject().ref())->addComponent<engine::AudioSource>();
    audio->PlaySE("hit", false);
    EXPECT_EQ(engine::Audio::mixer().voiceCount(), 0u);
}

TEST_F(ScreensTest, TheGearShowsOnlyInAGdprTimeZoneAndComesBackOnlyWhileRacing) {
    auto gear = manager_->_setting.as<SettingPanel>();
    ASSERT_TRUE(gear);
    struct Case {
        const char* zone;
        bool playing;
        bool shownAfterClose;
    };
    const Case cases[] = {
        {"Europe/Berlin", true, true}, {"Europe/Berlin", false, false}, {"Asia/Tokyo", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + (c.playing ? " playing" : " at home"));
        platform::DeviceConfig device;
        device.headless = true;
        device.timeZoneId = c.zone;
        platform::Device::configure(device);
        gm_->GDPRService = std::make_shared<GDPRService>();
        auto race = engine::GameObject::create("InGame")->addComponent<InGameManager>();
        race->CurrentInGameState.set(c.playing ? InGameState::Playing : InGameState::Ready);

        manager_->ShowSetting();
        ASSERT_EQ(gear->IsShown(), std::string(c.zone) == "Europe/Berlin");
        if (!gear->IsShown()) gear->gameObject().setActive(true);  // as the template could start
        engine::ui::click(gear->_settingBtn);
        Frames(2);
        EXPECT_FALSE(gear->IsShown()) << "the gear hides while its popup is open";
        auto popup = manager_->transform().find("Root/ConfigPopup(Clone)");
        ASSERT_TRUE(popup);
        ClickAndSettle(popup->gameObject().getComponent<ConfigPopup>()->_closeBtn);
        EXPECT_FALSE(manager_->transform().find("Root/ConfigPopup(Clone)")) << "destroyed at once";
        EXPECT_EQ(gear->IsShown(), c.shownAfterClose);
        engine::destroy(race->gameObject().ref());
        gear->Hide();
        Frames(1);
    }
}

}  // namespace
